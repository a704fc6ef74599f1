# One static library per layer; sources are collected from the layer's folder so that adding a
# file pair needs no build edit. Include paths are rooted at src/, but each layer compiles
# against its own include root: a folder of links to its own sources and to the layers it may
# use (SEES), so including a header of a higher layer fails to compile. Layers, lowest first:
#   engine <- platform, sdk, morvane <- game <- content <- app
function(hexpile_layer name dir)
  cmake_parse_arguments(L "" "" "SEES;DEPS;EXCLUDE" ${ARGN})
  # The layer's own folder relative to src/ ("engine", "game/monetization_data").
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${dir})
  hexpile_include_root(${name} root ${folder} ${L_SEES})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(pattern IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${pattern}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    # A layer with no sources yet still takes part in the link graph.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  set_property(TARGET ${name} PROPERTY HEXPILE_INCLUDE_ROOT ${root})
endfunction()

# <build>/layers/<name>/ with a link per visible folder of src/ (a layer in a sub-folder gets
# just that sub-folder); the path is returned in <out>.
function(hexpile_include_root name out)
  set(root ${PROJECT_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(layer IN LISTS ARGN)
    get_filename_component(parent ${root}/${layer} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()
