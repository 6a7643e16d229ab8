cmake_minimum_required(VERSION 3.25)
# Writes the service worker into the site with the build's version: a hash
# of the files it keeps, so any change to the game is a new version.
# Run as a script with TEMPLATE and SITE.
set(hashes "")
foreach(file index.html upstairs.js upstairs.wasm upstairs-data.js upstairs.data manifest.webmanifest
        icon-192.png icon-512.png)
  if(NOT EXISTS "${SITE}/${file}")
    message(FATAL_ERROR "the page lacks ${file}")
  endif()
  file(SHA256 "${SITE}/${file}" hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 UPSTAIRS_WEB_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
