# Sourced by play.sh and test.sh, from the top of the checkout, after the set-up.
#
# Everything the scripts write (build/, build-test/, out/) belongs to whoever owns the
# checkout, so that a later run as that user can write it again. Run as root in a checkout
# that is someone else's (`sudo bash tools/play.sh`, or root in a user's clone),
# run_as_checkout_owner starts the calling script again as that owner.

# run_as_checkout_owner SCRIPT [ARGS...]: returns when this process is the right user.
run_as_checkout_owner() {
  [[ $(id -u) -eq 0 ]] || return 0
  local owner_id owner
  owner_id=$(stat -c %u .)
  [[ $owner_id -ne 0 ]] || return 0
  owner=$(stat -c %U .)
  if [[ $owner == UNKNOWN ]]; then
    echo "$(basename "$1" .sh): the checkout belongs to user id $owner_id, who has no name here;" \
      "going on as root" >&2
    return 0
  fi
  echo "$(basename "$1" .sh): going on as $owner, who owns this checkout, so what is built stays theirs"
  # runuser is util-linux's, on every Debian system; it needs no password from root.
  exec runuser -u "$owner" -- bash "$@"
}

# require_writable DIR...: stops with a clear message when this user cannot write the
# checkout, or a folder an earlier run as another user left in it.
require_writable() {
  local folder
  for folder in "$@"; do
    [[ -e $folder && ! ( -w $folder && -x $folder ) ]] || continue
    if [[ $folder == . ]]; then
      echo "$(pwd) belongs to $(stat -c %U .); $(id -un) cannot write in it." >&2
      echo "Clone it as yourself, or run this as its owner." >&2
    else
      echo "$folder/ belongs to $(stat -c %U "$folder"), from an earlier run as that user;" \
        "$(id -un) cannot write it." >&2
      echo "Remove it as that user (e.g. sudo rm -rf $folder) and run this again." >&2
    fi
    exit 1
  done
}
