# Turns a text file into a C++ source defining it as one string constant:
#   cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=kConstant -P ZELEmbedText.cmake
file(READ "${INPUT}" content)
string(FIND "${content}" ")zelembed\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
file(WRITE "${OUTPUT}.new" "// Generated from ${INPUT} by ZELEmbedText.cmake; do not edit.\nextern const char ${NAME}[];\nconst char ${NAME}[] = R\"zelembed(${content})zelembed\";\n")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
