# survey-config.cmake: survey.dll for CMake projects, from the host kit.
#
#   find_package(survey 1.2 CONFIG REQUIRED)   # with the kit's folder in CMAKE_PREFIX_PATH
#   target_link_libraries(app PRIVATE survey::survey)
#
# survey::survey is the survey.dll of the consumer's own architecture (x86 for 32-bit
# hosts, x64 for 64-bit ones): IMPORTED_LOCATION is the DLL, IMPORTED_IMPLIB its import
# library (survey.lib where import libraries end in .lib, as with MSVC; libsurvey.dll.a
# otherwise), and it brings survey.h's folder. $<TARGET_RUNTIME_DLLS:app> names the DLL,
# so a post-build copy puts it beside the host.
get_filename_component(_survey_kit "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)

set(_survey_problem "")
if(NOT WIN32)
  set(_survey_problem "survey.dll is a Windows DLL; this project does not build for Windows.")
elseif(NOT CMAKE_SIZEOF_VOID_P)
  set(_survey_problem "enable C or C++ (project() or enable_language()) before find_package(survey): the kit picks the DLL by the compiler's pointer size.")
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(_survey_arch x86)
elseif(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(_survey_arch x64)
else()
  set(_survey_problem "there is no survey.dll for ${CMAKE_SIZEOF_VOID_P}-byte pointers.")
endif()
if(NOT _survey_problem)
  if(CMAKE_IMPORT_LIBRARY_SUFFIX STREQUAL ".lib")
    set(_survey_implib "${_survey_kit}/${_survey_arch}/survey.lib")
  else()
    set(_survey_implib "${_survey_kit}/${_survey_arch}/libsurvey.dll.a")
  endif()
  foreach(_survey_file "${_survey_kit}/${_survey_arch}/survey.dll" "${_survey_implib}"
                       "${_survey_kit}/include/survey.h")
    if(NOT EXISTS "${_survey_file}")
      math(EXPR _survey_bits "${CMAKE_SIZEOF_VOID_P} * 8")
      set(_survey_problem "this kit holds no ${_survey_arch} survey.dll, the DLL for ${_survey_bits}-bit hosts like this project (${_survey_file} is missing).")
      break()
    endif()
  endforeach()
endif()

if(_survey_problem)
  set(survey_FOUND FALSE)
  set(survey_NOT_FOUND_MESSAGE "survey (${_survey_kit}): ${_survey_problem}")
else()
  if(NOT TARGET survey::survey)
    add_library(survey::survey SHARED IMPORTED)
    set_target_properties(survey::survey PROPERTIES
      IMPORTED_LOCATION "${_survey_kit}/${_survey_arch}/survey.dll"
      IMPORTED_IMPLIB "${_survey_implib}"
      INTERFACE_INCLUDE_DIRECTORIES "${_survey_kit}/include")
  endif()
  set(survey_FOUND TRUE)
endif()
unset(_survey_kit)
unset(_survey_problem)
unset(_survey_arch)
unset(_survey_implib)
unset(_survey_file)
unset(_survey_bits)
