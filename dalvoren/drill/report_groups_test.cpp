// The kinds of change of a missed form, as the report counts them.
#include "report_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ReportGroups, MissedChangeKindsFromTheEnginesMarks) {
    using Kinds = std::vector<std::string>;
    struct Case {
        const char* item;
        const char* tense;
        // Counts from 1 to 6, so the vos form of tener is person 5, the 2pl row.
        int person;
        const char* mode;
        // The whole form as shown, with its pronoun or auxiliary: "me acuesto", "he deshecho".
        const char* form;
        // Compared in order: stem before spelling before irregular, as "empiece" shows with two
        // kinds.
        Kinds kinds;
    };
    // clang-format off
    const Case cases[] = {
        {"caber", "present", 1, "plain", "quepo", {"irregular forms in the present"}},
        {"caber", "present", 2, "plain", "cabes", {}},
        {"buscar", "preterite", 1, "plain", "busqu\u00e9", {"spelling changes in the preterite"}},
        {"acertar", "present_subjunctive", 3, "plain", "acierte", {"stem changes in the present subjunctive"}},
        {"empezar", "present_subjunctive", 1, "plain", "empiece",
         {"stem changes in the present subjunctive", "spelling changes in the present subjunctive"}},
        {"hacer", "negative_imperative", 2, "plain", "hagas", {"irregular forms in the imperative"}},
        {"acostarse", "present", 1, "plain", "me acuesto", {"stem changes in the present"}},
        {"deshacer", "present_perfect", 1, "plain", "he deshecho", {"irregular forms in the present perfect"}},
        {"tener", "present", 5, "vos", "ten\u00e9s", {}},
        {"hablar", "present", 1, "plain", "hablo", {}},
        // what the drill no longer shows so, or could not have recorded
        {"caber", "present", 1, "plain", "cabo", {}},
        {"caber", "present", 0, "plain", "quepo", {}},
        {"caber", "no_such_tense", 1, "plain", "quepo", {}},
        {"\xff", "present", 1, "plain", "quepo", {}},
        {"xyzzyxyzzyxyzzyxyzzy", "present", 1, "plain", "quepo", {}},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(missed_change_kinds(c.item, c.tense, c.person, c.mode, c.form), c.kinds)
            << c.item << " " << c.tense << " " << c.person << " " << c.form;
}

}  // namespace
