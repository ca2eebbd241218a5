# Package lists shared by run.sh and test.sh.
RUNTIME_PACKAGES=(cmake ninja-build g++ pkg-config libgtkmm-2.4-dev libusb-1.0-0-dev libboost-regex-dev
                  zlib1g-dev libglib2.0-dev flex bison
                  libsleef-dev
                  libfftw3-dev)
TEST_PACKAGES=(ccache clang clang-format libclang-rt-14-dev lld googletest libgtest-dev libgmock-dev
               libbenchmark-dev
               xvfb xauth fonts-dejavu-core fonts-droid-fallback fonts-symbola libfftw3-dev xdotool xclip libxtst-dev
               poppler-utils locales)
