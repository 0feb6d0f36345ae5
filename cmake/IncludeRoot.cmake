# skarnet_include_root(TARGET FOLDER [SOURCE DIR]): lets the target's users
# include its headers by their path from the source root, as
# "FOLDER/header.h" ("sim/exact/exact_groups.h"), so an include says where the
# header lives. Each target gets a root of its own in the build tree that holds
# only a link named FOLDER to its sources (or to SOURCE DIR), and puts that
# root on its public include path: a target sees the folders of the targets
# it links and no others, so a lower layer still cannot include a higher one.
function(skarnet_include_root target folder)
  set(source ${PROJECT_SOURCE_DIR}/${folder})
  if(ARGC GREATER 2)
    set(source ${ARGV2})
  endif()
  set(root ${PROJECT_BINARY_DIR}/include-roots/${target})
  file(MAKE_DIRECTORY ${root})
  if(IS_SYMLINK ${root}/${folder})
    file(REMOVE ${root}/${folder})
  endif()
  file(CREATE_LINK ${source} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
