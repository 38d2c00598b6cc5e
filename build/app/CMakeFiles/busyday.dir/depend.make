# Empty dependencies file for busyday.
# This may be replaced when dependencies are built.
