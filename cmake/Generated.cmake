# FlatBuffers schemas become headers under generated/.
file(GLOB_RECURSE schemas CONFIGURE_DEPENDS src/*.fbs)
foreach(schema IN LISTS schemas)
    get_filename_component(name ${schema} NAME_WE)
    set(header ${PROJECT_BINARY_DIR}/generated/${name}_generated.h)
    add_custom_command(OUTPUT ${header} DEPENDS ${schema}
        COMMAND flatc --cpp --scoped-enums -o ${PROJECT_BINARY_DIR}/generated ${schema})
    list(APPEND schema_headers ${header})
endforeach()
add_custom_target(schemas DEPENDS ${schema_headers})

# The content builder keeps its own record of what is out of date, so it simply runs with every build.
add_custom_target(content ALL
    COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/content/build ${PROJECT_BINARY_DIR}/content
    COMMENT "Building the content" USES_TERMINAL)
