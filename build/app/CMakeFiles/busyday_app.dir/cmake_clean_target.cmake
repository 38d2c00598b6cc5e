file(REMOVE_RECURSE
  "libbusyday_app.a"
)
