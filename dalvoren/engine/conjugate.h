// The table dalvoren --conjugate [--vos] VERB... writes for each VERB
// (the command line writes them: conjugate_command.h).
//
// Each VERB (UTF-8) is checked and completed as a typed infinitive: capital
// letters are lowered, anything but a-z and á é í ó ú ñ ü is rejected, and
// so are an empty word and one of more than 17 letters; then the entry
// check (complete_infinitive) cuts a reflexive "se" and accents -aír,
// -eír, -oír.  For each accepted verb, in UTF-8, one TAB between fields:
//
//   verb	<infinitive as the verb entry shows it>
//   meaning	<meaning of a chosen verb, or nothing>
//   present	<1sg>	<2sg>	<3sg>	<1pl>	<2pl>	<3pl>
//   future, imperfect, preterite, present_subjunctive,
//   imperfect_subjunctive, conditional	<six forms each>
//   imperative	<2sg>	<3sg>	<1pl>	<2pl>	<3pl>   (rows: habla/no hables)
//   participles	<gerund>	<past participle>
//   present_perfect, pluperfect, preterite_perfect, future_perfect,
//   conditional_perfect, present_perfect_subjunctive,
//   pluperfect_subjunctive	<six forms each: he hablado ...>
//
// and then an empty line.  With explain, a line "why<TAB><the verb's
// explanation>" after the meaning, and after each row a line
// "<row>_spans" whose cells mark each letter of the row's cells (one
// byte a letter, as tenses.h's TenseSpans: the imperative's "/no " as
// "....").
#pragma once

#include <cstddef>
#include <string_view>

#include "text.h"

// Room for the table of any verb (UTF-8).
constexpr std::size_t CONJUGATION_TEXT_CAP = 8192;
using ConjugationText = Text<CONJUGATION_TEXT_CAP>;

// The table of one VERB into out.  False when the verb is rejected (out
// is then empty).
bool conjugation_text(std::string_view verb, bool vos, ConjugationText& out, bool explain = false);
