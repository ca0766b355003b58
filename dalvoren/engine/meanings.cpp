// The common verbs' meanings: the plain, most common sense of each, as the
// drill writes it after "to ".  A prefixed or pronominal verb has the
// meaning of its own use, never its base's; rare verbs, and verbs whose
// usual sense is doubtful or does not fit in ten characters, have none.
// Keys are bare infinitives (the entry cuts a reflexive "se") in code page
// 437: \xA1 í, \xA4 ñ, \x81 ü.
//
// Written by tools/meanings/make_table.py from tools/meanings/meanings.tsv;
// edit the list there and run the script.
#include "meanings.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "verb_analysis.h"

constexpr VerbMeaning verb_meanings[] = {
    {"abandonar", "abandon"},         {"abaratar", "cheapen"},          {"abarcar", "encompass"},
    {"abarrotar", "pack full"},       {"abastecer", "supply"},          {"abatir", "knock down"},
    {"abdicar", "abdicate"},          {"ablandar", "soften"},           {"abochornar", "embarrass"},
    {"abofetear", "slap"},            {"abogar", "advocate"},           {"abolir", "abolish"},
    {"abollar", "dent"},              {"abominar", "loathe"},           {"abonar", "pay"},
    {"abordar", "tackle"},            {"aborrecer", "loathe"},          {"abortar", "abort"},
    {"abotonar", "button"},           {"abrasar", "scorch"},            {"abrazar", "embrace"},
    {"abreviar", "abbreviate"},       {"abrigar", "shelter"},           {"abrillantar", "polish"},
    {"abrochar", "fasten"},           {"abrogar", "repeal"},            {"abrumar", "overwhelm"},
    {"absorber", "absorb"},           {"abstener", "abstain"},          {"abstraer", "abstract"},
    {"abuchear", "boo"},              {"abundar", "abound"},            {"aburrir", "bore"},
    {"abusar", "abuse"},              {"acabar", "finish"},             {"acallar", "silence"},
    {"acampar", "camp"},              {"acaparar", "hoard"},            {"acariciar", "caress"},
    {"acarrear", "carry"},            {"acatar", "abide by"},           {"acaudillar", "lead"},
    {"acceder", "access"},            {"accionar", "operate"},          {"acechar", "stalk"},
    {"aceitar", "oil"},               {"acelerar", "accelerate"},       {"acentuar", "stress"},
    {"aceptar", "accept"},            {"acercar", "bring near"},        {"achacar", "attribute"},
    {"achatar", "flatten"},           {"achicar", "shrink"},            {"achicharrar", "scorch"},
    {"acidificar", "acidify"},        {"aclamar", "acclaim"},           {"aclarar", "clarify"},
    {"aclimatar", "acclimate"},       {"acoger", "take in"},            {"acolchar", "pad"},
    {"acometer", "undertake"},        {"acompa\xA4" "ar", "accompany"}, {"acondicionar", "condition"},  // acompañar
    {"acongojar", "distress"},        {"aconsejar", "advise"},          {"acoplar", "couple"},
    {"acordar", "agree"},             {"acorralar", "corner"},          {"acortar", "shorten"},
    {"acosar", "harass"},             {"acostumbrar", "accustom"},      {"acrecentar", "increase"},
    {"acreditar", "accredit"},        {"activar", "activate"},          {"actualizar", "update"},
    {"actuar", "act"},                {"acuchillar", "stab"},           {"acudir", "come/go"},
    {"acumular", "accumulate"},       {"acunar", "rock"},               {"acurrucar", "huddle"},
    {"acusar", "accuse"},             {"acu\xA4" "ar", "coin"},         {"adaptar", "adapt"},  // acuñar
    {"adecuar", "adapt"},             {"adelantar", "advance"},         {"adelgazar", "slim down"},
    {"adentrar", "go into"},          {"aderezar", "season"},           {"adeudar", "owe"},
    {"adherir", "adhere"},            {"adiestrar", "train"},           {"adivinar", "guess"},
    {"adjudicar", "award"},           {"adjuntar", "attach"},           {"administrar", "manage"},
    {"admirar", "admire"},            {"admitir", "admit"},             {"adobar", "marinate"},
    {"adolecer", "suffer"},           {"adoptar", "adopt"},             {"adoquinar", "pave"},
    {"adorar", "adore"},              {"adornar", "decorate"},          {"adquirir", "acquire"},
    {"adue\xA4" "ar", "take over"},   {"adular", "flatter"},            {"advertir", "warn"},  // adueñar
    {"afectar", "affect"},            {"afeitar", "shave"},             {"aferrar", "grip"},
    {"afianzar", "secure"},           {"afilar", "sharpen"},            {"afiliar", "affiliate"},
    {"afinar", "tune"},               {"afincar", "settle"},            {"afirmar", "affirm"},
    {"afligir", "afflict"},           {"aflojar", "loosen"},            {"aflorar", "surface"},
    {"afluir", "flow"},               {"afrontar", "face"},             {"agachar", "bend down"},
    {"agarrar", "grab"},              {"agazapar", "crouch"},           {"agilizar", "speed up"},
    {"agitar", "shake"},              {"agobiar", "overwhelm"},         {"agonizar", "be dying"},
    {"agotar", "exhaust"},            {"agradar", "please"},            {"agradecer", "thank"},
    {"agrandar", "enlarge"},          {"agravar", "worsen"},            {"agraviar", "offend"},
    {"agredir", "attack"},            {"agregar", "add"},               {"agriar", "sour"},
    {"agrietar", "crack"},            {"agrupar", "group"},             {"aguantar", "bear/stand"},
    {"aguardar", "await"},            {"agudizar", "sharpen"},          {"aguijonear", "goad"},
    {"agujerear", "perforate"},       {"aguzar", "sharpen"},            {"ahogar", "drown"},
    {"ahondar", "deepen"},            {"ahorcar", "hang"},              {"ahorrar", "save"},
    {"ahuecar", "hollow out"},        {"ahumar", "smoke"},              {"ahuyentar", "scare off"},
    {"airear", "air"},                {"aislar", "isolate"},            {"ajustar", "adjust"},
    {"ajusticiar", "execute"},        {"alabar", "praise"},             {"alardear", "boast"},
    {"alargar", "lengthen"},          {"alarmar", "alarm"},             {"albergar", "shelter"},
    {"alcanzar", "reach"},            {"alear", "alloy"},               {"aleccionar", "instruct"},
    {"alegar", "allege"},             {"alegrar", "cheer up"},          {"alejar", "move away"},
    {"alertar", "alert"},             {"aletear", "flap"},              {"alfombrar", "carpet"},
    {"aligerar", "lighten"},          {"alimentar", "feed"},            {"alinear", "align"},
    {"alisar", "smooth"},             {"alistar", "enlist"},            {"aliviar", "relieve"},
    {"ali\xA4" "ar", "season"},       {"allanar", "flatten"},           {"almacenar", "store"},  // aliñar
    {"almidonar", "starch"},          {"almorzar", "have lunch"},       {"alojar", "lodge"},
    {"alquilar", "rent"},             {"alterar", "alter"},             {"alternar", "alternate"},
    {"aludir", "allude"},             {"alumbrar", "light up"},         {"alzar", "raise"},
    {"amaestrar", "train"},           {"amainar", "die down"},          {"amamantar", "suckle"},
    {"amanecer", "dawn"},             {"amansar", "tame"},              {"amar", "love"},
    {"amargar", "embitter"},          {"amarrar", "tie up"},            {"amasar", "knead"},
    {"ama\xA4" "ar", "rig"},          {"amedrentar", "frighten"},       {"amenazar", "threaten"},  // amañar
    {"amenizar", "liven up"},         {"aminorar", "reduce"},           {"amnistiar", "amnesty"},
    {"amoldar", "mould"},             {"amonestar", "reprimand"},       {"amontonar", "pile up"},
    {"amordazar", "gag"},             {"amortajar", "shroud"},          {"amortiguar", "cushion"},
    {"amortizar", "pay off"},         {"amparar", "protect"},           {"ampliar", "expand"},
    {"amplificar", "amplify"},        {"amputar", "amputate"},          {"amueblar", "furnish"},
    {"amurallar", "wall in"},         {"analizar", "analyse"},          {"anclar", "anchor"},
    {"anegar", "flood"},              {"anexar", "annex"},              {"anexionar", "annex"},
    {"angustiar", "distress"},        {"anhelar", "long for"},          {"anidar", "nest"},
    {"anillar", "ring"},              {"animar", "encourage"},          {"aniquilar", "annihilate"},
    {"anochecer", "get dark"},        {"anonadar", "dumbfound"},        {"anotar", "note down"},
    {"ansiar", "long for"},           {"anteceder", "precede"},         {"anteponer", "put before"},
    {"anticipar", "anticipate"},      {"anudar", "knot"},               {"anular", "cancel"},
    {"anunciar", "announce"},         {"apabullar", "overwhelm"},       {"apacentar", "graze"},
    {"apaciguar", "pacify"},          {"apadrinar", "sponsor"},         {"apagar", "turn off"},
    {"apalabrar", "agree on"},        {"apalancar", "lever"},           {"apalear", "beat"},
    {"aparcar", "park"},              {"aparear", "mate"},              {"aparecer", "appear"},
    {"aparentar", "pretend"},         {"apartar", "move aside"},        {"apasionar", "thrill"},
    {"apear", "get off"},             {"apechugar", "bear"},            {"apedrear", "stone"},
    {"apelar", "appeal"},             {"apelotonar", "bunch up"},       {"apenar", "sadden"},
    {"apesadumbrar", "sadden"},       {"apestar", "stink"},             {"apetecer", "feel like"},
    {"apiadar", "take pity"},         {"apilar", "pile up"},            {"api\xA4" "ar", "crowd"},  // apiñar
    {"aplacar", "placate"},           {"aplanar", "flatten"},           {"aplastar", "crush"},
    {"aplaudir", "applaud"},          {"aplazar", "postpone"},          {"aplicar", "apply"},
    {"apodar", "nickname"},           {"aporrear", "bang on"},          {"aportar", "contribute"},
    {"aposentar", "lodge"},           {"apostar", "bet"},               {"apostatar", "apostatize"},
    {"apoyar", "support"},            {"apreciar", "appreciate"},       {"aprehender", "apprehend"},
    {"apremiar", "urge"},             {"aprender", "learn"},            {"apresar", "capture"},
    {"apresurar", "hurry"},           {"apretar", "squeeze"},           {"apretujar", "squeeze"},
    {"aprisionar", "imprison"},       {"aprobar", "approve"},           {"aprovechar", "exploit"},
    {"aprovisionar", "supply"},       {"aproximar", "bring near"},      {"apuntalar", "prop up"},
    {"apuntar", "point/note"},        {"apurar", "hurry"},              {"apu\xA4" "alar", "stab"},  // apuñalar
    {"aquejar", "afflict"},           {"aquietar", "calm"},             {"arar", "plough"},
    {"ara\xA4" "ar", "scratch"},      {"arbitrar", "referee"},          {"archivar", "file"},  // arañar
    {"arder", "burn"},                {"arengar", "harangue"},          {"argumentar", "argue"},
    {"armar", "arm"},                 {"armonizar", "harmonize"},       {"arquear", "arch"},
    {"arraigar", "take root"},        {"arrancar", "pull out"},         {"arrasar", "devastate"},
    {"arrastrar", "drag"},            {"arrebatar", "snatch"},          {"arreciar", "intensify"},
    {"arreglar", "fix"},              {"arremangar", "roll up"},        {"arremeter", "charge"},
    {"arremolinar", "swirl"},         {"arrendar", "lease"},            {"arrepentir", "repent"},
    {"arrestar", "arrest"},           {"arriar", "lower"},              {"arribar", "arrive"},
    {"arriesgar", "risk"},            {"arrimar", "draw near"},         {"arrinconar", "corner"},
    {"arrodillar", "kneel"},          {"arrojar", "throw"},             {"arrollar", "run over"},
    {"arropar", "wrap up"},           {"arrostrar", "face"},            {"arrugar", "wrinkle"},
    {"arruinar", "ruin"},             {"arrullar", "lull"},             {"articular", "articulate"},
    {"asaltar", "assault"},           {"asar", "roast"},                {"ascender", "ascend"},
    {"asear", "tidy"},                {"asediar", "besiege"},           {"asegurar", "ensure"},
    {"asemejar", "resemble"},         {"asentar", "settle"},            {"asentir", "assent"},
    {"aserrar", "saw"},               {"asesinar", "murder"},           {"asesorar", "advise"},
    {"aseverar", "assert"},           {"asfaltar", "asphalt"},          {"asfixiar", "suffocate"},
    {"asignar", "assign"},            {"asimilar", "assimilate"},       {"asistir", "attend"},
    {"asociar", "associate"},         {"asolar", "devastate"},          {"asomar", "lean out"},
    {"asombrar", "amaze"},            {"aspirar", "inhale"},            {"asquear", "disgust"},
    {"astillar", "splinter"},         {"asumir", "assume"},             {"asustar", "frighten"},
    {"atacar", "attack"},             {"atajar", "cut short"},          {"atar", "tie"},
    {"atardecer", "get dark"},        {"atascar", "block"},             {"atemorizar", "frighten"},
    {"atemperar", "temper"},          {"atender", "attend to"},         {"atener", "abide by"},
    {"atentar", "attack"},            {"atenuar", "attenuate"},         {"aterrar", "terrify"},
    {"aterrizar", "land"},            {"aterrorizar", "terrify"},       {"atesorar", "hoard"},
    {"atestiguar", "testify"},        {"atiborrar", "stuff"},           {"atinar", "get right"},
    {"atisbar", "glimpse"},           {"atizar", "poke"},               {"atolondrar", "bewilder"},
    {"atontar", "stun"},              {"atorar", "clog"},               {"atormentar", "torment"},
    {"atornillar", "screw"},          {"atosigar", "harass"},           {"atracar", "rob"},
    {"atraer", "attract"},            {"atragantar", "choke"},          {"atrancar", "bar"},
    {"atrapar", "catch"},             {"atrasar", "delay"},             {"atravesar", "cross"},
    {"atrever", "dare"},              {"atribuir", "attribute"},        {"atrincherar", "entrench"},
    {"atrofiar", "atrophy"},          {"atronar", "thunder"},           {"atropellar", "run over"},
    {"aturdir", "stun"},              {"auditar", "audit"},             {"augurar", "augur"},
    {"aumentar", "increase"},         {"aupar", "lift up"},             {"ausentar", "be absent"},
    {"auspiciar", "sponsor"},         {"autorizar", "authorize"},       {"auxiliar", "help"},
    {"avalar", "guarantee"},          {"avanzar", "advance"},           {"avasallar", "subjugate"},
    {"avecinar", "approach"},         {"avenir", "agree"},              {"aventajar", "surpass"},
    {"aventurar", "venture"},         {"averiar", "damage"},            {"avisar", "warn"},
    {"avistar", "sight"},             {"avivar", "revive"},             {"ayudar", "help"},
    {"ayunar", "fast"},               {"azotar", "whip"},               {"azuzar", "incite"},
    {"a\xA4" "adir", "add"},          {"a\xA4" "ejar", "age"},          {"a\xA4" "orar", "miss"},  // añadir, añejar, añorar
};

const std::size_t verb_meaning_count = std::size(verb_meanings);

namespace {

// Unsigned byte order, a shorter string before its extensions (as strcmp).
constexpr bool before(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b);
}

constexpr bool ordered() {
    for (std::size_t i = 1; i < std::size(verb_meanings); ++i)
        if (!before(verb_meanings[i - 1].infinitive, verb_meanings[i].infinitive)) return false;
    return true;
}

// The binary search below depends on it.
static_assert(ordered(), "verb_meanings out of byte order, or a key twice");

}  // namespace

const char* lookup_verb_meaning(const char* infinitive) {
    if (const char* chosen = lookup_meaning(infinitive)) return chosen;
    const VerbMeaning* first = verb_meanings;
    const VerbMeaning* last = verb_meanings + std::size(verb_meanings);
    const VerbMeaning* at = std::lower_bound(first, last, infinitive, [](const VerbMeaning& row, const char* key) {
        return std::strcmp(row.infinitive, key) < 0;
    });
    if (at != last && std::strcmp(at->infinitive, infinitive) == 0) return at->meaning;
    return nullptr;
}
