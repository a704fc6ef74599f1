#!/usr/bin/env bash
# Starts a one-node Slurm cluster of its own (munge, slurmctld, slurmd on loopback, with their
# ports, state and spool in a temporary folder), submits a 4-shard bot run of 40 levels through
# scripts/bot-slurm, and compares the merged rows with a local run of the same levels.
#
#   tests/slurm/one-node.sh BUILD/hexpile
#
# A machine that cannot start the daemons (no Slurm installed, not root) gets one line saying so
# and exit 0, unless HEXPILE_REQUIRE_SLURM=1 (CI) makes that a failure. The daemons are stopped
# by the PIDs they were started with, whatever happens.
set -uo pipefail

hexpile="${1:?usage: one-node.sh BUILD/hexpile}"
here="$(cd "$(dirname "$0")/../.." && pwd)"
levels="${SLURM_TEST_LEVELS:-200-239}"
start_time=$SECONDS

cannot() {
  if [ "${HEXPILE_REQUIRE_SLURM:-0}" = "1" ]; then
    echo "slurm test: FAILED: cannot start the one-node cluster: $*" >&2
    exit 1
  fi
  echo "slurm test: skipped: cannot start a one-node Slurm cluster here ($*)"
  exit 0
}

for c in munged slurmctld slurmd sbatch squeue sinfo scontrol; do
  command -v "$c" >/dev/null 2>&1 || cannot "$c not found; scripts/install-deps installs slurm-wlm and munge"
done
[ "$(id -u)" = "0" ] || cannot "slurmd must run as root"
[ -x "$hexpile" ] || { echo "slurm test: $hexpile is not an executable" >&2; exit 1; }

tmp="$(mktemp -d /tmp/hexpile-slurm.XXXXXX)"
chmod 700 "$tmp"
pids=()
stop() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do
    for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$p" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap stop EXIT

# Two free loopback ports for slurmctld and slurmd.
free_port() {
  local p
  for _ in $(seq 100); do
    p=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return 0; fi
  done
  return 1
}
ctl_port="$(free_port)" && node_port="$(free_port)" || cannot "no free port"
[ "$ctl_port" != "$node_port" ] || node_port=$((ctl_port + 1))

# munge: its own key, socket and files.
mkdir -p "$tmp/munge" "$tmp/state" "$tmp/spool" "$tmp/log"
chmod 700 "$tmp/munge"
dd if=/dev/urandom of="$tmp/munge/munge.key" bs=1024 count=1 status=none
chmod 400 "$tmp/munge/munge.key"
socket="$tmp/munge/munge.socket"
munged --force --key-file="$tmp/munge/munge.key" --socket="$socket" --pid-file="$tmp/munge/munged.pid" \
  --log-file="$tmp/log/munged.log" --seed-file="$tmp/munge/munged.seed" >/dev/null 2>&1 ||
  cannot "munged did not start: $(tail -n 1 "$tmp/log/munged.log" 2>/dev/null)"
pids+=("$(cat "$tmp/munge/munged.pid")")

host="$(hostname -s)"
cpus="$(nproc)"
[ "$cpus" -le 4 ] || cpus=4
conf="$tmp/slurm.conf"
cat >"$conf" <<EOF
ClusterName=hexpiletest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctl_port
SlurmdPort=$node_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$socket
CredType=cred/munge
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MpiDefault=none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/log/slurmctld.log
SlurmdLogFile=$tmp/log/slurmd.log
SlurmctldDebug=info
SlurmdDebug=info
NodeName=hexnode NodeHostname=$host NodeAddr=127.0.0.1 CPUs=$cpus State=UNKNOWN
PartitionName=test Nodes=hexnode Default=YES MaxTime=INFINITE State=UP
EOF
export SLURM_CONF="$conf"

slurmctld -f "$conf" -i >/dev/null 2>&1 || cannot "slurmctld did not start: $(tail -n 1 "$tmp/log/slurmctld.log" 2>/dev/null)"
for _ in $(seq 50); do [ -s "$tmp/slurmctld.pid" ] && break; sleep 0.1; done
[ -s "$tmp/slurmctld.pid" ] && pids+=("$(cat "$tmp/slurmctld.pid")")
slurmd -f "$conf" -N hexnode >/dev/null 2>&1 || cannot "slurmd did not start: $(tail -n 1 "$tmp/log/slurmd.log" 2>/dev/null)"
for _ in $(seq 50); do [ -s "$tmp/slurmd.pid" ] && break; sleep 0.1; done
[ -s "$tmp/slurmd.pid" ] && pids+=("$(cat "$tmp/slurmd.pid")")
[ ${#pids[@]} -eq 3 ] || cannot "a daemon wrote no PID file: $(tail -n 2 "$tmp"/log/slurm*.log 2>/dev/null | tr '\n' ' ')"

# The node reports in.
up=0
for _ in $(seq 100); do
  state="$(sinfo -h -n hexnode -o %T 2>/dev/null)"
  case "$state" in idle*|mixed*|allocated*) up=1; break ;; esac
  sleep 0.2
done
[ $up = 1 ] || cannot "the node did not come up (state '${state:-none}'): $(tail -n 1 "$tmp/log/slurmd.log" 2>/dev/null)"
echo "slurm test: one-node cluster up (ports $ctl_port, $node_port) in $((SECONDS - start_time)) s"

fail() {
  echo "slurm test: FAILED: $*" >&2
  for f in "$tmp"/log/*.log "$tmp"/run/logs/*.log; do [ -f "$f" ] && { echo "--- $f"; tail -n 20 "$f"; } >&2; done
  exit 1
}

out="$("$here/scripts/bot-slurm" --shards 4 --dir "$tmp/run" --hexpile "$hexpile" -- --levels "$levels" --seed 7)" ||
  fail "bot-slurm: $out"
merge="$(echo "$out" | sed -n 's/^merge //p')"
[ -n "$merge" ] || fail "bot-slurm printed no merge job: $out"

# The local run of the same levels while the cluster works.
"$hexpile" bot --levels "$levels" --seed 7 --jobs 4 --out "$tmp/local.csv" >"$tmp/local.txt" 2>"$tmp/local.err" ||
  fail "local run: $(tail -n 1 "$tmp/local.err")"

for _ in $(seq 600); do
  [ -f "$tmp/run/merge.done" ] && break
  squeue -h -j "$merge" 2>/dev/null | grep -q . || { sleep 0.5; [ -f "$tmp/run/merge.done" ] || fail "the merge job ended without running (a shard failed?)"; }
  sleep 0.5
done
[ -f "$tmp/run/merge.done" ] || fail "the merge job did not end within 5 minutes"
[ "$(cat "$tmp/run/merge.done")" = "0" ] || fail "hexpile bot merge exited with $(cat "$tmp/run/merge.done")"

# Every column but the last (each attempt's wall time) must be the same, row for row.
cut -d, -f1-18 "$tmp/local.csv" >"$tmp/local.rows"
cut -d, -f1-18 "$tmp/run/all.csv" >"$tmp/slurm.rows"
rows=$(($(wc -l <"$tmp/local.rows") - 1))
[ "$rows" = 40 ] || fail "the local run wrote $rows rows, not 40"
diff -u "$tmp/local.rows" "$tmp/slurm.rows" >&2 || fail "the merged shards differ from the local run"
for i in 0 1 2 3; do
  n=$(($(wc -l <"$tmp/run/shard-$i.csv") - 1))
  [ "$n" = 10 ] || fail "shard $i wrote $n rows, not 10"
done
grep -q "^attempts 40, levels 40" "$tmp/run/summary.txt" || fail "the merge summary: $(head -n 1 "$tmp/run/summary.txt")"
echo "slurm test: passed: 4 shards of $levels on Slurm equal the local run, row for row ($((SECONDS - start_time)) s)"
