# bash completion for skarnet-cli: the words come from the program itself
# (skarnet-cli --complete WORDS...), so they always match its options.
_skarnet_cli() {
  local IFS=$'\n'
  COMPREPLY=($(skarnet-cli --complete "${COMP_WORDS[@]:1:COMP_CWORD}" 2>/dev/null))
}
# With no word to offer (a stat block, a file name), bash falls back to file names.
complete -o default -F _skarnet_cli skarnet-cli
