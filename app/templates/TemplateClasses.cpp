/*
 * Fills the movie class registry by plain calls, tying each template root to a string spelled like
 * its C++ class. The quiz differs: QuizMain registers its own classes. A new root needs its header
 * and a line here, and the compiler does not check the string, so a misspelt name still builds.
 */
#include "templates/TemplateClasses.h"

#include "templates/CZYWTY/YWMain.h"
#include "templates/KWLDMB/KWLD_Main.h"
#include "templates/KWXS/ChTextAppreciation.h"
#include "templates/KWXS/ChTextAppreciation1.h"
#include "templates/SJKWLD/SJKWLD_Main.h"
#include "templates/YYYXJH/JH_Main.h"
#include "templates/balloon/SQQ_Main.h"
#include "templates/characters/SZMB_Main.h"
#include "templates/pinyin/YWHYPY_Main.h"
#include "templates/quiz/QuizMain.h"

void registerTemplateClasses()
{
    using engine::movie::registerMovieClass;
    registerMovieClass<KWLD_Main>(QStringLiteral("KWLD_Main"));
    registerMovieClass<ChTextAppreciation>(QStringLiteral("ChTextAppreciation"));
    registerMovieClass<ChTextAppreciation1>(QStringLiteral("ChTextAppreciation1"));
    registerMovieClass<YWMain>(QStringLiteral("YWMain"));
    registerMovieClass<YWHYPY_Main>(QStringLiteral("YWHYPY_Main"));
    registerMovieClass<SZMB_Main>(QStringLiteral("SZMB_Main"));
    registerMovieClass<SQQ_Main>(QStringLiteral("SQQ_Main"));
    registerMovieClass<JH_Main>(QStringLiteral("JH_Main"));
    registerMovieClass<SJKWLD_Main>(QStringLiteral("SJKWLD_Main"));
    QuizMain::registerClasses();
}
