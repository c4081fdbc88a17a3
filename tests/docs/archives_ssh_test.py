#!/usr/bin/env python3
"""The several-machines recipe of docs/archives.md, run as written against a real sshd.

  archives_ssh_test.py BIN_FOLDER SOURCE_FOLDER HOME

The test starts its own sshd on a free port of 127.0.0.1, with a throwaway host key,
a throwaway user key and a config of its own, all in a temporary folder (nothing in
/etc, nothing in ~/.ssh: ssh gets its config through PARALLEL_SSH, the ssh command
GNU parallel uses). The guide's machines archiv1 and archiv2 are both that sshd, its
work folder is the temporary folder (shared, as the guide allows), and its user is
the one running the test; the sshd gives its sessions BIN_FOLDER on PATH, as a
machine with vorlane installed has it. The command itself runs unchanged. Then every
course of the shelf (the end-to-end courses and the demo) must have its report and
its shots back, jobs must have run on both ssh machines and on this one, and the
reports must be those of a run on this machine alone. sshd is stopped at the end.

As root, sshd wants its privilege-separation folder /run/sshd; where it is missing,
sshd runs in a mount namespace of its own with an empty /run, so that the host's
/run is left as it is.
"""
import json
import os
import pwd
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "install"))
from archives_test import make_shelf  # noqa: E402
from course_run import SKIP, Checks  # noqa: E402

SBIN = os.pathsep.join(["/usr/sbin", "/sbin", os.environ.get("PATH", "")])


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def keygen(path):
    subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "", "-f", path],
                   check=True, capture_output=True)
    return open(path + ".pub").read().strip()


def sshd_command(sshd, config, log):
    cmd = [sshd, "-D", "-f", config, "-E", log]
    if os.geteuid() != 0 or os.path.isdir("/run/sshd"):
        return cmd
    if not shutil.which("unshare", path=SBIN):
        return None
    return ["unshare", "--mount", "--propagation", "private", "sh", "-c",
            'mount -t tmpfs tmpfs /run && mkdir -m 755 /run/sshd && exec "$@"', "sh"] + cmd


def start_sshd(sshd, keys, user, bin_folder):
    """sshd on a free port, or None with why."""
    for attempt in range(3):
        port = free_port()
        config = os.path.join(keys, "sshd_config")
        log = os.path.join(keys, "sshd.log")
        with open(config, "w") as f:
            f.write("\n".join([
                "Port %d" % port,
                "ListenAddress 127.0.0.1",
                "HostKey " + os.path.join(keys, "host_key"),
                "PidFile " + os.path.join(keys, "sshd.pid"),
                "AuthorizedKeysFile " + os.path.join(keys, "authorized_keys"),
                "AllowUsers " + user,
                "PubkeyAuthentication yes",
                "PasswordAuthentication no",
                "KbdInteractiveAuthentication no",
                "PermitRootLogin prohibit-password",
                "UsePAM no",
                # The temporary folder is world-writable; the keys in it are the test's.
                "StrictModes no",
                "PrintMotd no",
                "PrintLastLog no",
                "LogLevel VERBOSE",
                # Both machines are this one sshd: twice the connections at once.
                "MaxStartups 64",
                "SetEnv PATH=%s:/usr/local/bin:/usr/bin:/bin" % bin_folder,
                ""]))
        cmd = sshd_command(sshd, config, log)
        if cmd is None:
            return None, None, "as root without /run/sshd and without unshare"
        open(log, "w").close()
        proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE, text=True)
        deadline = time.time() + 15
        while time.time() < deadline and proc.poll() is None:
            if "Server listening" in open(log).read():
                return proc, port, None
            time.sleep(0.05)
        if proc.poll() is None:
            stop(proc)
        why = (proc.stderr.read() + open(log).read()).strip()
        if "Address already in use" not in why:
            return None, None, "sshd did not start: " + why
    return None, None, "sshd found no free port"


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def reports(out, courses):
    return {c: json.load(open(os.path.join(out, c + ".json"), encoding="utf-8"))
            for c in courses if os.path.exists(os.path.join(out, c + ".json"))}


def main():
    bin_folder, source, home = (os.path.abspath(a) for a in sys.argv[1:4])
    sshd = shutil.which("sshd", path=SBIN)
    for tool, have in (("sshd (openssh-server)", sshd), ("ssh", shutil.which("ssh")),
                       ("ssh-keygen", shutil.which("ssh-keygen")),
                       ("GNU parallel", shutil.which("parallel")),
                       ("rsync", shutil.which("rsync"))):
        if not have:
            print("SKIP: %s is not installed (scripts/deps test)" % tool)
            return SKIP
    guide = open(os.path.join(source, "docs", "archives.md"), encoding="utf-8").read()
    recipe = re.findall(r"^```sh recipe\n(.*?)^```$", guide, re.M | re.S)
    remote = re.findall(r"^```sh ssh-recipe\n(.*?)^```$", guide, re.M | re.S)
    c = Checks()
    if not c.check(len(remote) == 1 and recipe, "the guide has %d ssh recipes" % len(remote)):
        return c.report()
    user = pwd.getpwuid(os.geteuid()).pw_name
    with tempfile.TemporaryDirectory() as work:
        keys = os.path.join(work, "keys")
        os.makedirs(keys, mode=0o700)
        host_key = keygen(os.path.join(keys, "host_key"))
        with open(os.path.join(keys, "authorized_keys"), "w") as f:
            f.write(keygen(os.path.join(keys, "user_key")) + "\n")
        with open(os.path.join(keys, "known_hosts"), "w") as f:
            f.write("archiv %s\n" % host_key)
        proc, port, why = start_sshd(sshd, keys, user, bin_folder)
        if proc is None:
            print("SKIP: " + why)
            return SKIP
        try:
            with open(os.path.join(keys, "ssh_config"), "w") as f:
                f.write("\n".join([
                    "Host archiv1 archiv2",
                    "    HostName 127.0.0.1",
                    "    Port %d" % port,
                    "    HostKeyAlias archiv",
                    "    IdentityFile " + os.path.join(keys, "user_key"),
                    "    IdentitiesOnly yes",
                    "    UserKnownHostsFile " + os.path.join(keys, "known_hosts"),
                    "    GlobalKnownHostsFile /dev/null",
                    "    StrictHostKeyChecking yes",
                    "    BatchMode yes",
                    ""]))
            shelf = os.path.join(work, "shelf")
            make_shelf(shelf, source, home, os.path.join(bin_folder, "vorlane-asm"))
            user_home = os.path.join(work, "home")
            os.makedirs(user_home)
            env = dict(os.environ, HOME=user_home,
                       PATH=bin_folder + os.pathsep + os.environ.get("PATH", ""),
                       PARALLEL_SSH="ssh -F " + os.path.join(keys, "ssh_config"))
            env.pop("PARALLEL", None)

            def run(block, what):
                r = subprocess.run(["bash", "-e", "-o", "pipefail", "-c", block], cwd=work,
                                   env=env, capture_output=True, text=True, timeout=600)
                c.check(r.returncode == 0, "%s failed (%d): %s\n%s" % (
                    what, r.returncode, block.strip(), r.stderr[-3000:]))
                return r.returncode == 0

            # This machine alone first (the guide's blocks up to the runs), then the
            # several machines.
            upto = next(i for i, b in enumerate(recipe) if "courses.txt" in b)
            for block in recipe[:upto + 1]:
                if not run(block, "recipe block"):
                    return c.report()
            courses = open(os.path.join(work, "courses.txt")).read().split()
            alone = reports(os.path.join(work, "out"), courses)
            os.rename(os.path.join(work, "out"), os.path.join(work, "out-alone"))
            shutil.rmtree(os.path.join(work, "saves"))
            block = remote[0].replace("eva@", user + "@").replace("/srv/archiv", work)
            # Which machine ran each job, from parallel's job log.
            env["PARALLEL"] = "--joblog " + os.path.join(work, "ssh-runs.log")
            if not run("rm -rf saves\n" + block, "the ssh recipe"):
                print(open(os.path.join(keys, "sshd.log")).read()[-3000:])
                return c.report()
        finally:
            stop(proc)
        out = os.path.join(work, "out")
        back = reports(out, courses)
        for course in courses:
            if not c.check(course in back, "no report came back for " + course):
                continue
            shots_dir = os.path.join(out, course + ".shots")
            shots = os.listdir(shots_dir) if os.path.isdir(shots_dir) else []
            c.check(len(shots) == len(back[course]["pages"]), "%s: %d shots for %d pages" % (
                course, len(shots), len(back[course]["pages"])))
            c.check(back[course] == alone.get(course),
                    course + ": the report differs from the run on this machine alone")
        log = open(os.path.join(work, "ssh-runs.log")).read().splitlines()[1:]
        hosts = {line.split("\t")[1] for line in log}
        c.check(len(log) == len(courses), "%d jobs for %d courses" % (len(log), len(courses)))
        for host in ("archiv1", "archiv2", ":"):
            c.check(any(h == host or h.endswith("@" + host) for h in hosts),
                    "no job ran on %s: %s" % (host, sorted(hosts)))
        logins = open(os.path.join(keys, "sshd.log")).read().count("Accepted publickey for ")
        c.check(logins > 0, "sshd saw no login")
        print("%d courses over %d machines, %d ssh logins" % (len(courses), len(hosts), logins))
    return c.report()


if __name__ == "__main__":
    sys.exit(main())
