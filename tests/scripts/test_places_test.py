#!/usr/bin/env python3
"""Every test runs with a home and XDG folders inside the build folder.

  test_places_test.py BUILD_FOLDER
"""
import os
import sys


def main():
    build = os.path.realpath(sys.argv[1])
    bad = []
    for name in ["HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"]:
        value = os.path.realpath(os.environ.get(name, "/"))
        if not (value + "/").startswith(build + "/"):
            bad.append("%s=%s is outside the build folder %s" % (name, value, build))
        elif not os.path.isdir(value):
            bad.append("%s=%s does not exist" % (name, value))
    for b in bad:
        print("FAIL: " + b)
    print("ok" if not bad else "")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
