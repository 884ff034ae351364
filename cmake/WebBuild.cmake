# Builds the page with Vite into the build tree. The stamp is touched only after a successful
# build, so the embedder (tools/embedder) reruns exactly when the page changed.
set(FERNHOLT_WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(FERNHOLT_WEB_DIST ${CMAKE_BINARY_DIR}/web-dist)
set(FERNHOLT_WEB_STAMP ${CMAKE_BINARY_DIR}/web-dist.stamp)

file(GLOB_RECURSE _web_sources CONFIGURE_DEPENDS
  ${FERNHOLT_WEB_DIR}/app/*
  ${FERNHOLT_WEB_DIR}/core/*
  ${FERNHOLT_WEB_DIR}/features/*
  ${FERNHOLT_WEB_DIR}/frame/*
  ${FERNHOLT_WEB_DIR}/locales/*
  ${FERNHOLT_WEB_DIR}/public/*
  ${FERNHOLT_WEB_DIR}/build/*
  ${CMAKE_SOURCE_DIR}/content/*)
file(GLOB _web_top CONFIGURE_DEPENDS ${FERNHOLT_WEB_DIR}/*.ts ${FERNHOLT_WEB_DIR}/*.tsx
  ${FERNHOLT_WEB_DIR}/*.html ${FERNHOLT_WEB_DIR}/*.json)

add_custom_command(
  OUTPUT ${FERNHOLT_WEB_STAMP}
  COMMAND npx --no-install vite build --logLevel warn --outDir ${FERNHOLT_WEB_DIST} --emptyOutDir
  COMMAND ${CMAKE_COMMAND} -E touch ${FERNHOLT_WEB_STAMP}
  WORKING_DIRECTORY ${FERNHOLT_WEB_DIR}
  DEPENDS ${_web_sources} ${_web_top} ${FERNHOLT_SETTINGS_FILE}
  COMMENT "Building the page with Vite"
  VERBATIM)
add_custom_target(fernholt_web DEPENDS ${FERNHOLT_WEB_STAMP})
