# px_add_library(<name> [CORE] SOURCES <file>... [LINKS <target>...] [PRIVATE_LINKS <target>...]
#                [INCLUDE_ROOT <dir>])
#
# One static library: its files listed one by one, its links, and its include root (src/
# unless INCLUDE_ROOT names another folder).
#
# A CORE library holds the logic of its folder without any window: it may link Qt Core,
# Qt Gui and other core libraries, never Qt Widgets (nor Print Support or Charts, which
# bring Widgets) or a window library. Qt Widgets' headers are not on its include path,
# and NoWidgets.h, forced into each of its files, stops the build at any widget header
# however it is spelled.
set_property(GLOBAL PROPERTY PX_CORE_LIBRARIES "")

function(px_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 L "CORE" "INCLUDE_ROOT" "SOURCES;LINKS;PRIVATE_LINKS")
  if(NOT L_INCLUDE_ROOT)
    set(L_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/src)
  endif()
  if(L_UNPARSED_ARGUMENTS OR NOT L_SOURCES)
    message(FATAL_ERROR "px_add_library(${name}): SOURCES required; unknown: ${L_UNPARSED_ARGUMENTS}")
  endif()
  add_library(${name} STATIC ${L_SOURCES})
  target_include_directories(${name} PUBLIC ${L_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${L_LINKS} PRIVATE ${L_PRIVATE_LINKS})
  if(L_CORE)
    get_property(core GLOBAL PROPERTY PX_CORE_LIBRARIES)
    foreach(link IN LISTS L_LINKS L_PRIVATE_LINKS)
      if(link MATCHES "^Qt6::(Widgets|PrintSupport|Charts)$"
         OR (link MATCHES "^px" AND NOT link IN_LIST core))
        message(FATAL_ERROR "${name} is a core library: it cannot link ${link}")
      endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY PX_CORE_LIBRARIES ${name})
    target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/cmake/NoWidgets.h)
  endif()
endfunction()
