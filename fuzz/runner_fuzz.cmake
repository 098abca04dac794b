# The runner protocol's fuzz target needs the whole game, so CMake builds it in
# a configuration of its own (scripts/fuzz.sh: clang, -DUPSHOT_FUZZ=ON), where
# every library is built for libFuzzer with AddressSanitizer and UBSan.
add_executable(runner_protocol_fuzz ${PROJECT_SOURCE_DIR}/fuzz/runner_protocol_fuzz.cpp)
target_link_libraries(runner_protocol_fuzz PRIVATE upshot_app)
target_link_options(runner_protocol_fuzz PRIVATE -fsanitize=fuzzer)
