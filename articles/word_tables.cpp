/*
 * Holds the quiz's nouns as constant tables and exposes them as spans, together with the number of
 * draws. One draw can serve either table: used as it is, it picks a plain row, and halved, it
 * picks a hinted one. The counts are taken from the arrays, so adding or removing rows moves the
 * range of draws, and the assertions stop the build when the two tables no longer fit together.
 */
#include "word_tables.h"

#include <iterator>

#include "cp437.h"

// The bound comes from the header: a sixth text would not compile, but a missing one would leave a
// null pointer for the last code.
const char* const article_texts[ARTICLE_CODES] = {"   el", "   la", "  los", "  las", "el/la"};

// Records 70 and 71 are the same on purpose: "poetas" comes up twice as
// often.  The last record is never drawn (word_draws, at the end).
namespace {

// clang-format off
constexpr WordRecord word_rows[] = {
    // 0-9
    {1, "agua"}, {4, "aguas"}, {1, "fin"}, {3, "fines"}, {1, "viernes"},
    {1, "abril"}, {1, "aceite"}, {1, "jefe"}, {3, "jefes"}, {2, "calle"},
    // 10-19
    {4, "calles"}, {2, "carne"}, {4, "carnes"}, {1, "reloj"}, {3, "relojes"},
    {1, "árbol"_cp437}, {3, "árboles"_cp437}, {1, "animal"}, {3, "animales"}, {2, "cárcel"_cp437},
    // 20-29
    {4, "cárceles"_cp437}, {2, "miel"}, {2, "piel"}, {4, "pieles"}, {1, "huracán"_cp437},
    {2, "razón"_cp437}, {2, "sazón"_cp437}, {2, "sartén"_cp437}, {4, "sartenes"}, {1, "altar"},
    // 30-39
    {3, "altares"}, {1, "sur"}, {1, "olor"}, {1, "dólar"_cp437}, {3, "dólares"_cp437},
    {2, "flor"}, {4, "flores"}, {2, "labor"}, {1, "anís"_cp437}, {1, "compás"_cp437},
    // 40-49
    {1, "interés"_cp437}, {1, "mes"}, {3, "meses"}, {1, "país"_cp437}, {3, "países"_cp437},
    {2, "crisis"}, {2, "dosis"}, {2, "tos"}, {2, "tesis"}, {1, "espíritu"_cp437},
    // 50-59
    {1, "tisú"_cp437}, {2, "tribu"}, {1, "pie"}, {3, "pies"}, {1, "avión"_cp437},
    {3, "aviones"}, {1, "gorrión"_cp437}, {2, "pluma"}, {2, "actitud"}, {2, "serie"},
    // 60-69
    {2, "acción"_cp437}, {4, "acciones"}, {1, "drama"}, {3, "dramas"}, {1, "mapa"},
    {3, "mapas"}, {1, "diploma"}, {3, "diplomas"}, {1, "día"_cp437}, {3, "días"_cp437},
    // 70-79
    {3, "poetas"}, {3, "poetas"}, {2, "poetisa"}, {4, "poetisas"}, {1, "régimen"_cp437},
    {2, "voz"}, {1, "carácter"_cp437}, {1, "rubí"_cp437}, {5, "artista"}, {5, "pianista"},
    // 80-89
    {5, "cómplice"_cp437}, {5, "hereje"}, {5, "joven"}, {5, "mártir"_cp437}, {5, "reo"},
    {5, "tigre"}, {5, "soprano"}, {1, "cristal"}, {1, "arte"}, {1, "colibrí"_cp437},
    // 90-99
    {1, "balcón"_cp437}, {1, "tren"}, {1, "plan"}, {1, "violín"_cp437}, {1, "marfil"},
    {1, "carbón"_cp437}, {1, "valor"}, {1, "vals"}, {2, "meta"}, {2, "plata"},
};
// clang-format on

// Pairs of the same word, first with el (or el/la, for a person of either
// sex) and then with la, carry a hint at the meaning each article gives.  Record 49 is reached from one draw
// only (draw / 2), so it comes up half as often as the others.
constexpr HintedWordRecord hinted_rows[] = {
    {1, "capital", "dólares"_cp437},
    {2, "capital", "ciudad "},
    {1, "canal", " radio "},
    {2, "canal", " calle "},
    {1, "cometa", "espacio"},
    {2, "cometa", "juguete"},
    {1, "cólera"_cp437, "enfermo"},
    {2, "cólera"_cp437, " enojo "},
    {1, "corte", "tijeras"},
    {2, "corte", " legal "},
    {1, "cura", "persona"},  // 10
    {2, "cura", "medical"},
    {1, "frente", "guerra "},
    {2, "frente", "rostro "},
    {1, "moral", "de mora"},
    {2, "moral", " ética "_cp437},
    {1, "orden", " legal "},
    {2, "orden", "¡hazlo!"_cp437},
    {1, "pez", "pescado"},
    {2, "pez", "resina "},
    {1, "coma", "sueño  "_cp437},  // 20
    {2, "coma", "   ,   "},
    {5, "policía"_cp437, "persona"},
    {2, "policía"_cp437, "fuerza "},
    {5, "guía"_cp437, "persona"},
    {2, "guía"_cp437, "libro  "},
    {2, "faz", nullptr},
    {2, "paz", nullptr},
    {1, "equipaje", nullptr},
    {1, "espada", "persona"},
    {2, "espada", " arma  "},  // 30
    {1, "eremita", nullptr},
    {2, "caseta", nullptr},
    {1, "maní"_cp437, nullptr},
    {5, "mano", "primero"},
    {2, "mano", " brazo "},
    {1, "marbete", nullptr},
    {1, "tapiz", nullptr},
    {1, "lápiz"_cp437, nullptr},
    {2, "caries", nullptr},
    {2, "ubre", nullptr},  // 40
    {2, "urbe", nullptr},
    {1, "traje", nullptr},
    {1, "títere"_cp437, nullptr},
    {2, "sed", nullptr},
    {1, "pésame"_cp437, nullptr},
    {1, "Amazonas", nullptr},
    {2, "nube", nullptr},
    {2, "nave", nullptr},
    {1, "deleite", nullptr},
};

}  // namespace

// constinit makes the compiler refuse any start-up code here, so another file's static initializer
// can read the spans before main whatever the link order.
constinit const std::span<const WordRecord> word_table = word_rows;
// The rows carry no length of their own; the span takes it from the array.
constinit const std::span<const HintedWordRecord> hinted_word_table = hinted_rows;

// With 100 rows this is 99, so draws run from 0 to 98 and row 99, "plata", stays out. A row added
// after it would make "plata" drawable and be left out in its place.
constexpr int WORD_DRAWS = static_cast<int>(std::size(word_rows)) - 1;
// A larger table would have rows that no draw could reach.
static_assert(WORD_DRAWS <= 32768, "a draw is a random number from 0 to 32767");
// The highest draw, 98, gives hinted row 49, the last of 50. One more plain word still fits, as 99
// / 2 is also 49, but two more would need a row 50 and fail here.
static_assert((WORD_DRAWS - 1) / 2 < static_cast<int>(std::size(hinted_rows)),
              "a draw's hinted row past the hinted table");
// Other files see only this variable, whose value the header does not give; the assertions need
// the constexpr one.
const int word_draws = WORD_DRAWS;
