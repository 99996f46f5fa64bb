# `cmake --graphviz=targets.dot` draws the program's libraries and executables only:
# the graph the README's picture of the layers shows.
set(GRAPHVIZ_IGNORE_TARGETS "_tests$" "^link_alone_" "^fuzz_" "^test_support$" "^GTest::"
                            "^PkgConfig::" "^PNG::" "^util$")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
