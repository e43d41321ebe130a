# Imported targets for the Debian libraries the subsystems call.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(X11LIBS REQUIRED IMPORTED_TARGET x11 xext xdamage xfixes xrandr xtst)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
pkg_check_modules(LIBMFX IMPORTED_TARGET libmfx)
find_package(OpenSSL REQUIRED)

find_path(HTTP_PARSER_INCLUDE_DIR http_parser.h REQUIRED)
find_library(HTTP_PARSER_LIBRARY http_parser REQUIRED)
add_library(corvane_http_parser INTERFACE)
target_include_directories(corvane_http_parser INTERFACE ${HTTP_PARSER_INCLUDE_DIR})
target_link_libraries(corvane_http_parser INTERFACE ${HTTP_PARSER_LIBRARY})
