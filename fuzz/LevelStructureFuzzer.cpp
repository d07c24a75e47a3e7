// The level target driven by the structure-aware mutator: mutants stay level documents, so most of
// them are built and played rather than refused by the JSON reader.
#include <cstring>

#include "fuzz/LevelDocumentMutator.h"
#include "fuzz/LevelTarget.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietStart();
    fuzz::Game();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
    // One mutant in eight is a byte-level one, so the reader's own refusals keep being exercised.
    if (doc.is_discarded() || seed % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    fuzz::LevelDocumentMutator mutator(seed);
    if (!mutator.Mutate(doc)) return LLVMFuzzerMutate(data, size, maxSize);
    const std::string text = doc.dump();
    if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunLevel(data, size); }
