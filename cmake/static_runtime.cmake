# The C++ run-time and the compiler's support library linked into a program rather than loaded
# with it: a program that starts often (sft, once for every search, and mdx before it) then
# has fewer libraries to map and no symbols of theirs to bind at start, which the hardened
# link (-z now) does for every one of them. Measured on sft with one small file: 1.1 ms
# from fork to exit against 0.75 ms. Sanitizer builds keep the shared run-time, which their own
# libraries are built against.
function(medaldex_static_runtime target)
  if(NOT MEDALDEX_SANITIZE AND NOT MEDALDEX_TSAN AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
