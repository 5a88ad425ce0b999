# Sourced by the build scripts: one compiler cache for every build tree
# (build, build-asan, build-clang, build-fuzz) and every clone of the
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
