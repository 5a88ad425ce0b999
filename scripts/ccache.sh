# Sourced by the build scripts: one compiler cache for every build tree
# (build, build-asan, build-clang) and every clone of the
# project on this machine. Paths under the clone are hashed relative to it,
# so a fresh clone in another folder finds what an earlier one compiled.
# The cache lives in ccache's own folder (~/.cache/ccache unless
# CCACHE_DIR says otherwise) and is kept between runs.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=true
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# Qt's moc and uic write sources with the build's time in no line, so
# every object is cacheable; keep the compiler's own check cheap.
export CCACHE_COMPILERCHECK=mtime
# Link-time optimisation compiles every object again at its link
# (scripts/clang.sh); lld keeps what it compiled in a folder beside ccache's,
# shared by every clone alike, and compiles again only what changed.
LCF_LTO_CACHE="$(ccache -k cache_dir 2>/dev/null || echo "$HOME/.cache/ccache")-thinlto"
export LCF_LTO_CACHE
