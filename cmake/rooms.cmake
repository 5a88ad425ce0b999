# Rooms: every folder of core/ and gui/ is a library target of its own that
# declares the rooms it uses.
#
# A room's headers are included as "room/header.h". Each room target gets
# an include root of its own in the build tree: a folder that holds a link
# to the room and nothing else. Linking a room brings its root (and, through
# its public uses, theirs), so a source sees exactly the rooms its target
# declares: an #include of any other fails to compile.
# (tests/layering/check_includes.py checks the same from the sources.)

# Gives target an include root holding the folder of the calling list as
# <path> (a path under the wing: "model", "designers/coupled"), or, with
# FILES, only those headers of it.
function(lcf_include_root target path)
    cmake_parse_arguments(PARSE_ARGV 2 ROOT "" "" "FILES")
    set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
    file(REMOVE_RECURSE ${root})
    if(ROOT_FILES)
        file(MAKE_DIRECTORY ${root}/${path})
        foreach(header IN LISTS ROOT_FILES)
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${path}/${header} SYMBOLIC)
        endforeach()
    else()
        get_filename_component(parent ${root}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${path} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()

# Records a room in the table of rooms the layering test reads
# (rooms.txt in the build tree): its name, its wing, its folder under the
# wing (with FILES, only those headers are its interface) and the rooms it
# uses. A room of gui/ or apps/ may use every room of the core ("core").
function(lcf_record_room name wing path)
    cmake_parse_arguments(PARSE_ARGV 3 ROOM "" "" "FILES;USES")
    string(JOIN "," files ${ROOM_FILES})
    if(files)
        set(path "${path}:${files}")
    endif()
    string(JOIN " " uses ${ROOM_USES})
    set_property(GLOBAL APPEND PROPERTY LCF_ROOM_TABLE "${name} ${wing} ${path} ${uses}")
endfunction()

# A room of the windows or of the programs, made of an existing target
# named lcf_<name> (an executable of apps/ may be named as it likes):
# lcf_room(<target> NAME name WING gui|apps [PATH path] [FILES headers...]
#          [USES rooms of gui/...] [CORE]). CORE: it uses the core.
function(lcf_room target)
    cmake_parse_arguments(PARSE_ARGV 1 ROOM "CORE" "NAME;WING;PATH" "FILES;USES")
    if(NOT ROOM_PATH)
        set(ROOM_PATH ${ROOM_NAME})
    endif()
    get_target_property(type ${target} TYPE)
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    endif()
    if(NOT ROOM_WING STREQUAL "apps")
        lcf_include_root(${target} ${ROOM_PATH} FILES ${ROOM_FILES})
    endif()
    set(uses ${ROOM_USES})
    list(TRANSFORM uses PREPEND lcf_)
    if(ROOM_CORE)
        list(APPEND uses lcf_core)
        list(APPEND ROOM_USES core)
    endif()
    target_link_libraries(${target} ${scope} ${uses})
    lcf_record_room(${ROOM_NAME} ${ROOM_WING} ${ROOM_PATH} FILES ${ROOM_FILES} USES ${ROOM_USES})
endfunction()

# A room of the Qt-free core: lcf_core_room(NAME [PATH path] SOURCES ...
# [USES rooms...] [LIBS private libraries...] [PUBLIC_LIBS libraries...]).
# Its objects go into the one shared core library, lcf_core; whoever links
# lcf_core sees every room of the core.
function(lcf_core_room name)
    cmake_parse_arguments(PARSE_ARGV 1 ROOM "" "PATH" "SOURCES;USES;LIBS;PUBLIC_LIBS")
    if(NOT ROOM_PATH)
        set(ROOM_PATH ${name})
    endif()
    set(target lcf_${name})
    add_library(${target} OBJECT ${ROOM_SOURCES})
    lcf_include_root(${target} ${ROOM_PATH})
    set(uses ${ROOM_USES})
    list(TRANSFORM uses PREPEND lcf_)
    target_link_libraries(${target} PUBLIC ${uses} ${ROOM_PUBLIC_LIBS} PRIVATE ${ROOM_LIBS})
    # Whether a design could be computed is read from the floating-point
    # exception flags after it (designOrRefuse in design/design.h), so every
    # operation that may raise one must run, where it is written, between
    # the clearing and the reading of the flags. Clang by default may fold,
    # move or drop such operations; strict exception behaviour keeps them
    # (and fuses nothing). GCC treats them as possibly trapping by default
    # (-ftrapping-math), spelled out so that no later flag turns it off.
    # Calls inside the core stay direct, as in a static library.
    target_compile_options(${target} PRIVATE
        $<$<CXX_COMPILER_ID:Clang>:-ffp-exception-behavior=strict>
        $<$<CXX_COMPILER_ID:GNU>:-ftrapping-math>
        -fno-semantic-interposition)
    target_link_libraries(lcf_core PUBLIC ${target})
    lcf_record_room(${name} core ${ROOM_PATH} USES ${ROOM_USES})
endfunction()
