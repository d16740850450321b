#!/usr/bin/env bash
# The set-up's choices, with stub package tools on the PATH: tools/setup.sh asks for root
# only when packages are missing, uses apt-get directly as root, sudo otherwise, and fails
# with the command to run when there is neither; tools/checkout_owner.sh runs the rest as
# the checkout's owner when root works in somebody else's checkout.
#
# usage: setup_test.sh SOURCE_DIR
set -uo pipefail

source_dir=$(cd "${1:?usage: setup_test.sh SOURCE_DIR}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
passed=0

fail() {
  echo "FAIL: $case_name: $*"
  failures=$((failures + 1))
}

# A PATH of the stubs and of links to the few real tools the scripts need, so a real
# sudo, apt-get or runuser on this machine is never reached.
make_path() {  # make_path DIR with_sudo
  local dir=$1 tool
  mkdir -p "$dir/bin"
  for tool in bash grep cat env basename; do
    ln -s "$(command -v "$tool")" "$dir/bin/$tool"
  done
  cat >"$dir/bin/dpkg-query" <<'EOF'
#!/bin/bash
# Installed unless named in STUB_MISSING.
package=${!#}
for missing in $STUB_MISSING; do
  [[ $missing == "$package" ]] && { echo "dpkg-query: no packages found matching $package" >&2; exit 1; }
done
printf 'install ok installed'
EOF
  cat >"$dir/bin/id" <<'EOF'
#!/bin/bash
case "${1:-}" in
  -u) echo "$STUB_UID" ;;
  -un) echo "$STUB_USER" ;;
  *) echo "uid=$STUB_UID($STUB_USER)" ;;
esac
EOF
  cat >"$dir/bin/apt-get" <<'EOF'
#!/bin/bash
echo "apt-get uid=$STUB_UID frontend=${DEBIAN_FRONTEND:-} $*" >>"$STUB_LOG"
[[ -z ${STUB_APT_FAILS:-} ]]
EOF
  cat >"$dir/bin/stat" <<'EOF'
#!/bin/bash
# stat -c %u|%U PATH: the checkout's owner.
case "$2" in
  %u) echo "$STUB_OWNER_UID" ;;
  %U) echo "$STUB_OWNER" ;;
esac
EOF
  cat >"$dir/bin/runuser" <<'EOF'
#!/bin/bash
echo "runuser $*" >>"$STUB_LOG"
EOF
  if [[ $2 == with_sudo ]]; then
    cat >"$dir/bin/sudo" <<'EOF'
#!/bin/bash
# Root for the command that follows.
echo "sudo $1" >>"$STUB_LOG"
STUB_UID=0 exec "$@"
EOF
  fi
  # Only the stubs: a chmod through the links would reach the real tools.
  local stub
  for stub in "$dir"/bin/*; do
    [[ -L $stub ]] || chmod +x "$stub"
  done
}

make_path "$scratch/with" with_sudo
make_path "$scratch/without" no_sudo

# run_setup NAME UID SUDO MISSING [APT_FAILS]: runs tools/setup.sh; sets status, out, log.
run_setup() {
  case_name=$1
  local dir=$scratch/$3
  : >"$scratch/log"
  out=$(env -i PATH="$dir/bin" STUB_UID="$2" STUB_USER=someone STUB_MISSING="$4" \
    STUB_APT_FAILS="${5:-}" STUB_LOG="$scratch/log" bash "$source_dir/tools/setup.sh" 2>&1)
  status=$?
  log=$(cat "$scratch/log")
}

expect_status() { [[ $status -eq $1 ]] || fail "exit status $status, not $1; output: $out"; }
expect_log() { [[ $log == "$1" ]] || fail "the tools were called as:"$'\n'"$log"$'\n'"not:"$'\n'"$1"; }
expect_out() { [[ $out == *"$1"* ]] || fail "the output does not say '$1': $out"; }

apt_calls() {  # apt_calls UID PACKAGES...
  local uid=$1
  shift
  echo "apt-get uid=$uid frontend=noninteractive -o DPkg::Lock::Timeout=600 update"
  echo -n "apt-get uid=$uid frontend=noninteractive -o DPkg::Lock::Timeout=600 install -y $*"
}

# Everything installed: nobody is asked for root, whoever runs it.
for runner in "0 with" "0 without" "1000 with" "1000 without"; do
  read -r uid sudo <<<"$runner"
  run_setup "all installed, uid $uid, ${sudo} sudo" "$uid" "$sudo" ""
  expect_status 0
  expect_log ""
  expect_out "every package is installed"
  ((passed++))
done

run_setup "missing as root, sudo there" 0 with "xvfb libsdl2-dev"
expect_status 0
expect_log "$(apt_calls 0 libsdl2-dev xvfb)"
((passed++))

run_setup "missing as root, no sudo" 0 without "libpugixml-dev"
expect_status 0
expect_log "$(apt_calls 0 libpugixml-dev)"
((passed++))

run_setup "missing as a user with sudo" 1000 with "xvfb"
expect_status 0
expect_log "sudo env"$'\n'"$(apt_calls 0 xvfb | sed -n 1p)"$'\n'"sudo env"$'\n'"$(apt_calls 0 xvfb | sed -n 2p)"
expect_out "asking sudo for root to install: xvfb"
((passed++))

run_setup "missing as a user without sudo" 1000 without "xvfb libsdl2-dev"
expect_status 1
expect_log ""
expect_out "these packages are missing: libsdl2-dev xvfb"
expect_out "as root, run: apt-get install libsdl2-dev xvfb"
((passed++))

run_setup "the install fails" 0 without "xvfb" fails
[[ $status -ne 0 ]] || fail "a failed apt-get still exited 0"
((passed++))

# run_owner NAME UID OWNER_UID OWNER: sources checkout_owner.sh and asks to go on as the owner.
run_owner() {
  case_name=$1
  : >"$scratch/log"
  out=$(cd "$scratch" && env -i PATH="$scratch/without/bin" STUB_UID="$2" STUB_USER=someone \
    STUB_OWNER_UID="$3" STUB_OWNER="$4" STUB_LOG="$scratch/log" bash -c \
    "source '$source_dir/tools/checkout_owner.sh'; run_as_checkout_owner tools/play.sh --headless; echo 'went on as this user'" 2>&1)
  status=$?
  log=$(cat "$scratch/log")
}

run_owner "root in root's checkout" 0 0 root
expect_log ""
expect_out "went on as this user"
((passed++))

run_owner "a user in their own checkout" 1000 1000 alice
expect_log ""
expect_out "went on as this user"
((passed++))

run_owner "root (or sudo) in alice's checkout" 0 1000 alice
expect_log "runuser -u alice -- bash tools/play.sh --headless"
expect_out "going on as alice, who owns this checkout"
((passed++))

run_owner "root in a checkout of a user id with no name" 0 1234 UNKNOWN
expect_log ""
expect_out "user id 1234, who has no name here; going on as root"
((passed++))

# A folder this user cannot write (the checkout, or one an earlier run as another user
# left) stops the run with what to do, before cmake fails on it.
# expect_refused NAME LOCKED_FOLDER EXPECTED_MESSAGES...: require_writable . build out
expect_refused() {
  case_name=$1
  local locked=$2 message
  shift 2
  mkdir -p "$scratch/checkout/build"
  chmod a-w "$locked"
  if [[ -w $locked ]]; then
    echo "SKIP: $case_name: this user writes any folder (root)"
  else
    out=$(cd "$scratch/checkout" && bash -c "source '$source_dir/tools/checkout_owner.sh'; require_writable . build out; echo 'went on'" 2>&1)
    status=$?
    expect_status 1
    for message in "$@"; do expect_out "$message"; done
    [[ $out != *"went on"* ]] || fail "went on past a folder it cannot write"
    ((passed++))
  fi
  chmod u+w "$locked"
}

expect_refused "a build folder this user cannot write" "$scratch/checkout/build" \
  "build/ belongs to" "rm -rf build"
expect_refused "a checkout this user cannot write" "$scratch/checkout" \
  "cannot write in it" "Clone it as yourself"

echo "$passed cases run, $failures failed"
[[ $failures -eq 0 ]]
