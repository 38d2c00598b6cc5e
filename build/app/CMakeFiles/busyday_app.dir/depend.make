# Empty dependencies file for busyday_app.
# This may be replaced when dependencies are built.
