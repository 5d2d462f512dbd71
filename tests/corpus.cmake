# Replays the whole fuzz corpus through what each fuzz target drives: the picture readers,
# JPEG, show records, settings and rendering (tests/CorpusReplay.cpp). Under the sanitizer
# build (VD_SANITIZE=ON) the replay is checked by ASan and UBSan.
add_executable(vd_corpus_replay ${CMAKE_CURRENT_LIST_DIR}/CorpusReplay.cpp)
target_link_libraries(vd_corpus_replay PRIVATE vdcore)
add_test(NAME corpus_replay COMMAND vd_corpus_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus)
set_tests_properties(corpus_replay PROPERTIES TIMEOUT 600)
