// The constant data of the article quiz: the article texts and the two word
// tables.  Text is code page 437.
#pragma once

// Answer codes 1..5: el, la, los, las, el/la.
constexpr int ARTICLE_CODES = 5;
// Width of a word on the screen, and of a hint.
constexpr int WORD_WIDTH = 8;
constexpr int HINT_WIDTH = 7;

constexpr int WORD_TABLE_SIZE = 100;
constexpr int HINTED_WORD_TABLE_SIZE = 50;

struct WordRecord {
    int code;          // 1..5
    const char* word;  // at most WORD_WIDTH bytes, blank-padded when shown
};

struct HintedWordRecord {
    int code;          // 1..5
    const char* word;  // at most WORD_WIDTH bytes, blank-padded when shown
    const char* hint;  // exactly HINT_WIDTH bytes, or nullptr for none
};

// Indexed by code - 1; each 5 characters, right-aligned.
extern const char* const article_texts[ARTICLE_CODES];
extern const WordRecord word_table[WORD_TABLE_SIZE];
extern const HintedWordRecord hinted_word_table[HINTED_WORD_TABLE_SIZE];
