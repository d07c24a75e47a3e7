// Bytes as a level document: the reader, then a headless build and a second of play.
#include "fuzz/LevelTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietStart();
    fuzz::Game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunLevel(data, size); }
