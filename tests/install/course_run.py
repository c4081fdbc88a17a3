"""Helpers of the install tests: running a player on a course as a user would."""
import atexit
import os
import shutil
import subprocess
import tempfile

SKIP = 77


def e2e_course(build, source, case):
    """The course file of an end-to-end case, assembled from its source by the build's
    vorlane-asm into a scratch folder that goes when the test ends."""
    folder = tempfile.mkdtemp(prefix="vorlane-course-")
    atexit.register(shutil.rmtree, folder, True)
    out = os.path.join(folder, "course.vrc")
    subprocess.run([os.path.join(build, "bin", "vorlane-asm"),
                    os.path.join(source, "tests", "e2e", case, "course.vrs"), "-o", out],
                   check=True, timeout=60)
    return out


def run_course(vorlane, course, options=(), timeout=240):
    """Plays COURSE headless with VORLANE from a scratch folder that holds a copy of it.

    Returns (exit code, standard error, PNG bytes of the last screen or None).
    """
    with tempfile.TemporaryDirectory() as folder:
        name = os.path.basename(course).upper()
        shutil.copy(course, os.path.join(folder, name))
        shot = os.path.join(folder, "end.png")
        cmd = [vorlane, "--headless", "--screenshot", shot] + list(options)
        r = subprocess.run(cmd + [name], cwd=folder, capture_output=True, timeout=timeout)
        png = open(shot, "rb").read() if os.path.exists(shot) else None
        return r.returncode, r.stderr.decode("latin-1"), png


class Checks:
    """Collects failures so that one run reports all of them."""

    def __init__(self):
        self.failures = []

    def check(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok

    def report(self):
        for f in self.failures:
            print("FAIL: " + f)
        if not self.failures:
            print("ok")
        return 1 if self.failures else 0
