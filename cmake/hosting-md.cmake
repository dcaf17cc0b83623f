# cmake -DSOURCE=HOSTING.md -DOUTPUT=kit/HOSTING.md -DVERSION=x.y.z.w -P hosting-md.cmake:
# writes the host author's guide as the kit carries it: titled with the version, its
# picture taken from beside it rather than from the repository's docs folder.
file(READ ${SOURCE} text)
set(title "# Hosting survey.dll\n")
string(FIND "${text}" "${title}" start)
if(NOT start EQUAL 0)
  message(FATAL_ERROR "hosting-md: ${SOURCE} does not start with \"${title}\"")
endif()
string(LENGTH "${title}" skip)
string(SUBSTRING "${text}" ${skip} -1 text)
string(REPLACE "(docs/installer-survey.png)" "(installer-survey.png)" text "${text}")
file(WRITE ${OUTPUT}.tmp "# Hosting survey.dll ${VERSION}\n${text}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
