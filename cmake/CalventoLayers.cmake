# Each library shows its headers only to what links it: its public include directory holds nothing but an entry
# named after its source folder, so "data/DbSession.h" is found only by targets that link calvento_data, and a
# layer that includes a header of a layer it does not link fails to compile.
#
# The entry is a symbolic link to the source folder. Where links cannot be made (Windows without the privilege)
# or when CALVENTO_FORWARDING_HEADERS is ON, it is a folder of one-line headers that include the real ones by
# absolute path: every route still ends in the same file, so "#pragma once" holds, and the folder only changes
# when a header is added or removed, which re-runs the configure step through the libraries' CONFIGURE_DEPENDS
# globs.
option(CALVENTO_FORWARDING_HEADERS "Expose library headers through forwarding headers instead of symbolic links"
       OFF)

function(_calvento_write_forwarding_headers source_dir entry)
  if(IS_SYMLINK "${entry}")
    file(REMOVE "${entry}")
  endif()
  file(GLOB_RECURSE headers RELATIVE "${source_dir}" "${source_dir}/*.h")
  set(wanted "")
  foreach(header IN LISTS headers)
    set(forward "${entry}/${header}")
    list(APPEND wanted "${forward}")
    set(text "#include \"${source_dir}/${header}\"\n")
    if(EXISTS "${forward}")
      file(READ "${forward}" current)
      if(current STREQUAL text)
        continue()
      endif()
    endif()
    file(WRITE "${forward}" "${text}")
  endforeach()
  # A header removed from the sources must vanish here too, or it would stay includable.
  file(GLOB_RECURSE present "${entry}/*.h")
  foreach(forward IN LISTS present)
    if(NOT forward IN_LIST wanted)
      file(REMOVE "${forward}")
    endif()
  endforeach()
endfunction()

# calvento_expose_headers(<target>): makes <build>/include/<target>/<folder> the target's only public include
# directory, <folder> being the name of the calling source folder.
function(calvento_expose_headers target)
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  set(entry "${root}/${folder}")
  file(MAKE_DIRECTORY "${root}")

  set(linked FALSE)
  if(NOT CALVENTO_FORWARDING_HEADERS)
    if(IS_SYMLINK "${entry}")
      file(READ_SYMLINK "${entry}" points_to)
      if(points_to STREQUAL CMAKE_CURRENT_SOURCE_DIR)
        set(linked TRUE)
      else()
        file(REMOVE "${entry}")
      endif()
    elseif(IS_DIRECTORY "${entry}")
      file(REMOVE_RECURSE "${entry}")
    endif()
    if(NOT linked)
      file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${entry}" RESULT result SYMBOLIC)
      if(result EQUAL 0)
        set(linked TRUE)
      else()
        message(STATUS "${target}: no symbolic link possible (${result}); using forwarding headers")
      endif()
    endif()
  endif()
  if(NOT linked)
    _calvento_write_forwarding_headers("${CMAKE_CURRENT_SOURCE_DIR}" "${entry}")
  endif()

  target_include_directories(${target} PUBLIC "${root}")
endfunction()
