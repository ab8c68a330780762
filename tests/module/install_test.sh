#!/bin/sh
# Installs the build into a temporary prefix, then builds a plain C host against it twice: with
# pkg-config's flags alone, and as a CMake project through find_package. Both hosts run.
#   install_test.sh BUILD_DIR SOURCE_DIR CMAKE CC PKG_CONFIG
set -eu
build=$1 source=$2 cmake=$3 cc=$4 pkgconfig=$5
prefix=$(mktemp -d "${TMPDIR:-/tmp}/mp-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

"$cmake" --install "$build" --prefix "$prefix/usr" >/dev/null
pc=$(find "$prefix/usr" -name materiaprima.pc)
PKG_CONFIG_PATH=$(dirname "$pc")
export PKG_CONFIG_PATH
libdir=$("$pkgconfig" --variable=libdir materiaprima)

"$cc" -std=c11 -Wall -Wextra -Werror $("$pkgconfig" --cflags materiaprima) \
    -c "$source/tests/module/installed_host.c" -o "$prefix/host.o"
"$cc" "$prefix/host.o" -o "$prefix/host" $("$pkgconfig" --libs materiaprima)
LD_LIBRARY_PATH="$libdir" "$prefix/host"

"$cmake" -S "$source/tests/module/install_consumer" -B "$prefix/consumer" \
    -DCMAKE_PREFIX_PATH="$prefix/usr" -DCMAKE_C_COMPILER="$cc" >/dev/null
"$cmake" --build "$prefix/consumer" >/dev/null
LD_LIBRARY_PATH="$libdir" "$prefix/consumer/installed_host"
