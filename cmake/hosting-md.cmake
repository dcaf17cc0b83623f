# cmake -DREADME=README.md -DOUTPUT=HOSTING.md -DVERSION=x.y.z.w -P hosting-md.cmake:
# writes the README's "Hosting the survey" section as the kit's HOSTING.md, one heading
# level up, titled with the version, its picture taken from beside it.
file(READ ${README} text)
string(FIND "${text}" "\n## Hosting the survey\n" start)
if(start LESS 0)
  message(FATAL_ERROR "hosting-md: ${README} has no \"## Hosting the survey\" section")
endif()
math(EXPR start "${start} + 23")
string(SUBSTRING "${text}" ${start} -1 section)
string(FIND "${section}" "\n## " end)
if(end GREATER_EQUAL 0)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${section}" 0 ${end} section)
endif()
string(REPLACE "\n###" "\n##" section "${section}")
string(REPLACE "(docs/installer-survey.png)" "(installer-survey.png)" section "${section}")
file(WRITE ${OUTPUT}.tmp "# Hosting survey.dll ${VERSION}\n${section}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
