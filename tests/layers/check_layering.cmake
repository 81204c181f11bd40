# Compiles two files with a target's include folders (INCLUDES, separated by "|"): GOOD must
# build and BAD must fail because WRONG_HEADER is not found, which shows that an include of a
# layer the target does not link fails to build.
string(REPLACE "|" ";" include_list "${INCLUDES}")
set(flags)
foreach(dir IN LISTS include_list)
  list(APPEND flags "-I${dir}")
endforeach()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${GOOD} RESULT_VARIABLE good_result ERROR_VARIABLE good_error)
if(NOT good_result EQUAL 0)
  message(FATAL_ERROR "the layer's own include does not build:\n${good_error}")
endif()
execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${BAD} RESULT_VARIABLE bad_result ERROR_VARIABLE bad_error)
if(bad_result EQUAL 0)
  message(FATAL_ERROR "an include of ${WRONG_HEADER} from the core built")
endif()
# GCC says "No such file or directory", Clang "file not found".
string(FIND "${bad_error}" "${WRONG_HEADER}: No such file" gcc_at)
string(FIND "${bad_error}" "'${WRONG_HEADER}' file not found" clang_at)
if(gcc_at EQUAL -1 AND clang_at EQUAL -1)
  message(FATAL_ERROR "the wrong include failed for another reason:\n${bad_error}")
endif()
message(STATUS "the core cannot include ${WRONG_HEADER}")
