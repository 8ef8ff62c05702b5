# FlatBuffers schemas (any src/**/*.fbs) become headers under generated/, included as "Name_generated.h".
# flatc's advice on the case of names is not taken: a schema's field names are those its files and JSON use.
file(GLOB_RECURSE schemas CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.fbs)
set(schema_headers)
foreach(schema IN LISTS schemas)
    get_filename_component(name ${schema} NAME_WE)
    set(header ${PROJECT_BINARY_DIR}/generated/${name}_generated.h)
    add_custom_command(OUTPUT ${header} DEPENDS ${schema}
        COMMAND flatc --cpp --scoped-enums --no-warnings -o ${PROJECT_BINARY_DIR}/generated ${schema}
        COMMENT "Generating ${name}_generated.h")
    list(APPEND schema_headers ${header})
endforeach()
add_custom_target(schemas DEPENDS ${schema_headers})

# The content builder keeps its own record of what is out of date, so it simply runs with every build; it is quiet
# when there is nothing to do. It takes BRINDLEMOOR_JOBS from the environment.
add_custom_target(content ALL
    COMMAND /usr/bin/python3 -B ${PROJECT_SOURCE_DIR}/content/build ${PROJECT_BINARY_DIR}/content
    COMMENT "Building the content" USES_TERMINAL)
