"""What the shelf tests share: a course that counts its runs in a variable file, a
picture of a folder tree to compare, and a user for whom read-only is read-only."""
import hashlib
import os

NOBODY = 65534

# Reads its variables, counts A up and saves them: the second run finds 2.000000.
SAVING_COURSE = """version "3.02"
home ""
line2 ""
mode VGA

page player
    d sub=G
    M set="A=A+1"
    d sub=P
%s
end
"""


def snapshot(top):
    """Every path below top with the hash of its bytes, to see that nothing changed."""
    out = {}
    for folder, dirs, files in os.walk(top):
        for name in dirs + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, top)
            out[rel] = "dir" if os.path.isdir(path) else hashlib.sha256(
                open(path, "rb").read()).hexdigest()
    return out


def as_user(cmd):
    """The command as a user who cannot write a read-only folder: root writes
    anywhere, so as root it runs as "nobody" (setpriv)."""
    if os.geteuid() != 0:
        return cmd
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"] + cmd
