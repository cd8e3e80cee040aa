# quorla_e2e_cases(VAR FILE...): the names of the cases (functions case_NAME) that
# the end-to-end case files define, in VAR; each file is a configure dependency, so
# a new case gets its CTest entry at the next build.
function(quorla_e2e_cases var)
  set(names "")
  foreach(file ${ARGN})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} defs REGEX "^case_[a-z0-9_]+\\(\\)")
    foreach(def ${defs})
      string(REGEX REPLACE "^case_([a-z0-9_]+)\\(\\).*" "\\1" name "${def}")
      list(APPEND names ${name})
    endforeach()
  endforeach()
  set(${var} ${names} PARENT_SCOPE)
endfunction()

# quorla_e2e_files(VAR DIR): a suite's case files (every .sh but its runner).
function(quorla_e2e_files var dir)
  file(GLOB files CONFIGURE_DEPENDS ${dir}/*.sh)
  list(REMOVE_ITEM files ${dir}/run.sh)
  set(${var} ${files} PARENT_SCOPE)
endfunction()
