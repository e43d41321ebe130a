# Imported targets for the Debian libraries the subsystems call.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswscale libswresample)
# The program's own libraries link the rest of FFmpeg and only libavcodec's headers: they load
# libavcodec when they first code or decode (media/AvcodecLibrary.cpp).
pkg_check_modules(FFMPEG_BASE REQUIRED IMPORTED_TARGET libavutil libswscale libswresample)
pkg_check_modules(AVCODEC REQUIRED libavcodec)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(X11LIBS REQUIRED IMPORTED_TARGET x11 xext xdamage xfixes xrandr xtst)
pkg_check_modules(PULSE REQUIRED IMPORTED_TARGET libpulse)
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
pkg_check_modules(LIBMFX IMPORTED_TARGET libmfx)
find_package(OpenSSL REQUIRED)
if(CORVANE_AAC_ELD)
    pkg_check_modules(FDKAAC IMPORTED_TARGET fdk-aac)
    if(NOT FDKAAC_FOUND)
        message(FATAL_ERROR "CORVANE_AAC_ELD is ON but libfdk-aac (fdk-aac.pc) is missing: scripts/install-deps.sh "
                            "installs it from Debian's non-free section; -DCORVANE_AAC_ELD=OFF sends AAC-LC instead")
    endif()
endif()

find_path(HTTP_PARSER_INCLUDE_DIR http_parser.h REQUIRED)
find_library(HTTP_PARSER_LIBRARY http_parser REQUIRED)
add_library(corvane_http_parser INTERFACE)
target_include_directories(corvane_http_parser INTERFACE ${HTTP_PARSER_INCLUDE_DIR})
target_link_libraries(corvane_http_parser INTERFACE ${HTTP_PARSER_LIBRARY})

find_path(LIBYUV_INCLUDE_DIR libyuv.h REQUIRED)
find_library(LIBYUV_LIBRARY yuv REQUIRED)
add_library(corvane_libyuv INTERFACE)
target_include_directories(corvane_libyuv INTERFACE ${LIBYUV_INCLUDE_DIR})
target_link_libraries(corvane_libyuv INTERFACE ${LIBYUV_LIBRARY})

# The embedded web server that hands shared files to the receiver.
find_path(CIVETWEB_INCLUDE_DIR civetweb.h REQUIRED)
find_library(CIVETWEB_LIBRARY civetweb REQUIRED)
add_library(corvane_civetweb INTERFACE)
target_include_directories(corvane_civetweb INTERFACE ${CIVETWEB_INCLUDE_DIR})
target_link_libraries(corvane_civetweb INTERFACE ${CIVETWEB_LIBRARY})
