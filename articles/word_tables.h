// The constant data of the article quiz: the article texts and the two word
// tables.  Text is code page 437.
#pragma once

#include <span>

// Answer codes 1..5: el, la, los, las, el/la.
constexpr int ARTICLE_CODES = 5;
// Width of a word on the screen, and of a hint.
constexpr int WORD_WIDTH = 8;
constexpr int HINT_WIDTH = 7;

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
// The two word tables, as many rows as word_tables.cpp gives them.
extern const std::span<const WordRecord> word_table;
extern const std::span<const HintedWordRecord> hinted_word_table;

// How many values a draw takes (0 .. word_draws - 1): a draw is a row of
// word_table, or the row draw / 2 of hinted_word_table; the last row of
// word_table is never drawn.  Both tables' sizes are checked against it.
extern const int word_draws;
