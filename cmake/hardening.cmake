# Debian's hardening flags, those dpkg-buildflags gives with hardening=+all: fortified libc
# calls, stack protector, read-only relocations bound at start, position-independent
# executables; and where the compiler has them, stack-clash protection and control-flow
# protection, which hardening-check also looks for. Sanitizer builds go without them: the
# sanitizers check memory themselves, and _FORTIFY_SOURCE hides errors from them.
if(NOT MEDALDEX_SANITIZE)
  include(CheckPIESupported)
  include(CheckCXXCompilerFlag)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  # _FORTIFY_SOURCE needs the optimiser; a compiler that already defines it gets level 2.
  add_compile_options(
    "$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
    -fstack-protector-strong -Wformat -Werror=format-security)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "MEDALDEX_HAS${flag}" have_flag)
    check_cxx_compiler_flag(${flag} ${have_flag})
    if(${have_flag})
      add_compile_options(${flag})
    endif()
  endforeach()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
