# One place for our warnings and Qt strictness; every library links it.
add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE
    -Wall -Wextra -Wnon-virtual-dtor -pedantic
    -Wno-deprecated-declarations)
target_compile_definitions(corvane_warnings INTERFACE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
    QT_DEPRECATED_WARNINGS_SINCE=0x050F00)
