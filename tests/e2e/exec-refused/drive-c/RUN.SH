#!/bin/sh
# Notes its arguments, to show that it ran and what it was given.
echo "$@" > OUT.TXT
