# The host kit's files shared by both architectures, installed beside the architecture's own
# folder (dll/CMakeLists.txt): the header, the NSIS include, HOSTING.md with its picture,
# and the CMake package. `make dist` installs the kit component of both builds into one
# folder (tools/make-dist.sh). Nothing here names a build path or a time.
include(CMakePackageConfigHelpers)

# HOSTING.md: the host author's guide, titled with the version.
set(SURVEY_HOSTING_MD ${CMAKE_BINARY_DIR}/kit/HOSTING.md)
add_custom_command(OUTPUT ${SURVEY_HOSTING_MD}
                   COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/HOSTING.md -DOUTPUT=${SURVEY_HOSTING_MD}
                           -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/hosting-md.cmake
                   DEPENDS ${CMAKE_SOURCE_DIR}/HOSTING.md ${CMAKE_SOURCE_DIR}/cmake/hosting-md.cmake
                   COMMENT "The kit's HOSTING.md")
add_custom_target(survey_hosting_md ALL DEPENDS ${SURVEY_HOSTING_MD})

# The package's version file: the kit carries both architectures, so the version alone is
# compared here and survey-config.cmake picks the architecture.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/kit/survey-config-version.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion
                                 ARCH_INDEPENDENT)

install(FILES ${CMAKE_SOURCE_DIR}/include/survey.h DESTINATION include COMPONENT kit)
install(FILES ${CMAKE_SOURCE_DIR}/nsis/Survey.nsh ${SURVEY_HOSTING_MD}
              ${CMAKE_SOURCE_DIR}/docs/installer-survey.png
        DESTINATION . COMPONENT kit)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/survey-config.cmake
              ${CMAKE_BINARY_DIR}/kit/survey-config-version.cmake
        DESTINATION cmake COMPONENT kit)
