# Copies the hand-written data folders into the runnable game folder (only files that changed).
foreach(dir assets manifest)
  if(EXISTS ${SRC}/${dir})
    file(GLOB_RECURSE files RELATIVE ${SRC}/${dir} ${SRC}/${dir}/*)
    foreach(f ${files})
      configure_file(${SRC}/${dir}/${f} ${DST}/${dir}/${f} COPYONLY)
    endforeach()
  endif()
endforeach()
