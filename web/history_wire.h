// What the drills module and the history module hand each other through
// the page: an answer to record and the forms due, each as one string of
// fields, every field its length in decimal, ':' and its bytes, so that no
// text can break the framing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progress.h"
#include "review.h"

std::string answer_to_wire(const Answer& a);
// False for a string that is not a whole answer.
bool answer_from_wire(std::string_view wire, Answer* a);

// The report's flags: groups named by the drills module, the review
// schedule, the kinds of change of the forms missed (from the drills module).
inline constexpr int REPORT_LABELLED = 1;
inline constexpr int REPORT_REVIEW = 2;
inline constexpr int REPORT_CHANGE_KINDS = 4;

std::string due_forms_to_wire(const std::vector<DueForm>& forms);
bool due_forms_from_wire(std::string_view wire, std::vector<DueForm>* forms);
