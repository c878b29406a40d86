# Every asset source, by group (see README.md). A group is rebuilt when any file in it, or any
# file it includes, changes. List new sources here.
