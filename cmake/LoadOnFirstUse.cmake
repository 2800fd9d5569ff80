# kavra_load_on_first_use(NAME LIBRARIES file ... [INCLUDE_DIRECTORIES dir ...])
#
# A static library that stands in for the shared libraries named: one entry point for every
# function they export. A program linked with it instead of them does not load them at start;
# the first call of one of their functions loads that library (dlopen, by its SONAME) and every
# call from then on jumps straight to the real function. The entry points are jumps through a
# table, so they take any signature (C++ members and variadic functions included) and leave the
# arguments as they are. A library that cannot be loaded then ends the program with its reason, as
# the dynamic loader would have ended it at start. Data the libraries export is not covered: a
# program that uses any does not link, and must link the libraries themselves. The entry points are
# hidden: only the program's own calls reach them, never another shared library's (fontconfig, say,
# keeps its libexpat even though xmlrpc-c exports functions of the same names).
#
# Only on x86-64; elsewhere NAME links the libraries themselves.
function(kavra_load_on_first_use name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;INCLUDE_DIRECTORIES" ${ARGN})
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" OR NOT CMAKE_NM OR NOT CMAKE_OBJDUMP)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBRARIES})
    target_include_directories(${name} INTERFACE ${ARG_INCLUDE_DIRECTORIES})
    return()
  endif()

  set(sonames "")
  set(entries "")
  set(stubs "")
  set(slots "")
  set(index 0)
  set(library 0)
  foreach(file ${ARG_LIBRARIES})
    file(REAL_PATH ${file} real)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${real} OUTPUT_VARIABLE header COMMAND_ERROR_IS_FATAL ANY)
    if(NOT header MATCHES "SONAME +([^ \n]+)")
      message(FATAL_ERROR "${file} has no SONAME")
    endif()
    set(soname ${CMAKE_MATCH_1})
    string(APPEND sonames "    \"${soname}\",\n")
    execute_process(COMMAND ${CMAKE_NM} -D --defined-only ${real} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[0-9a-f]+ [Ti] [^@\n ]+" functions "${symbols}")
    list(LENGTH functions count)
    message(STATUS "Writing ${name}: kavra-client loads ${soname} at its first use (${count} functions)")
    # The texts grow in small pieces that are added to the whole every few hundred functions:
    # adding each function's lines to texts of megabytes copied them whole every time, which
    # took most of a minute for libcrypto's thousands of functions.
    set(entries_piece "")
    set(stubs_piece "")
    set(slots_piece "")
    set(in_piece 0)
    foreach(function ${functions})
      string(REGEX REPLACE "^[0-9a-f]+ [Ti] " "" symbol ${function})
      string(APPEND entries_piece "    {${library}, \"${symbol}\"},\n")
      string(APPEND stubs_piece
        "    \".globl ${symbol}\\n.hidden ${symbol}\\n.type ${symbol}, @function\\n${symbol}:\\n"
        "    jmp *${name}_slots+${index}*8(%rip)\\n.size ${symbol}, .-${symbol}\\n"
        "    ${name}_first_${index}:\\n    pushq $${index}\\n    jmp ${name}_resolve_and_jump\\n\"\n")
      string(APPEND slots_piece "    \".quad ${name}_first_${index}\\n\"\n")
      math(EXPR index "${index} + 1")
      math(EXPR in_piece "${in_piece} + 1")
      if(in_piece EQUAL 256)
        string(APPEND entries "${entries_piece}")
        string(APPEND stubs "${stubs_piece}")
        string(APPEND slots "${slots_piece}")
        set(entries_piece "")
        set(stubs_piece "")
        set(slots_piece "")
        set(in_piece 0)
      endif()
    endforeach()
    string(APPEND entries "${entries_piece}")
    string(APPEND stubs "${stubs_piece}")
    string(APPEND slots "${slots_piece}")
    math(EXPR library "${library} + 1")
  endforeach()

  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.c)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LoadOnFirstUse.c.in ${source} @ONLY)
  add_library(${name} STATIC ${source})
  set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-Wno-overlength-strings")
  target_link_libraries(${name} PUBLIC ${CMAKE_DL_LIBS} Threads::Threads)
  target_include_directories(${name} INTERFACE ${ARG_INCLUDE_DIRECTORIES})
endfunction()

# kavra_link_on_first_use_or(VAR STAND_IN LIBRARY ...): link items for a folder's library. A
# program whose target sets KAVRA_LOAD_ON_FIRST_USE gets STAND_IN (a kavra_load_on_first_use
# library); every other program, and the folder's library itself, gets the libraries.
function(kavra_link_on_first_use_or var stand_in)
  set(on_first_use "$<BOOL:$<TARGET_PROPERTY:KAVRA_LOAD_ON_FIRST_USE>>")
  set(items "$<${on_first_use}:${stand_in}>")
  foreach(library ${ARGN})
    list(APPEND items "$<$<NOT:${on_first_use}>:${library}>")
  endforeach()
  set(${var} ${items} PARENT_SCOPE)
endfunction()
