#!/bin/sh
# Notes whether it was started with SIGPIPE ignored (bit 13 of the ignored mask).
mask=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status)
if [ $((0x$mask & 0x1000)) -ne 0 ]; then echo ignored; else echo default; fi > OUT.TXT
