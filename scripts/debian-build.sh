# Sourced by scripts/package and scripts/check-builds: the one way the project is built as Debian
# builds a package's, in build/deb. The flags are those of dpkg-buildflags with every hardening
# feature on (bind-now too), the preprocessor's flags (fortify) added to the compilers' as Debian's
# CMake builds do; installed under /usr and stripped as dh_strip strips. Our warnings are errors
# here too, so this build is also the check that Debian's flags bring out no warning.

# Configures and builds every installed file in $root/build/deb, $root being the top of the tree
# (set by the script that sources this).
build_as_debian() {
  (
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    eval "$(dpkg-buildflags --export=sh)"
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
    cd "$root" && cmake --preset deb >/dev/null
    cmake --build "$root/build/deb" --target dropwheel_installed -- --quiet | { grep -v '^ninja: no work to do' || true; }
  )
}
