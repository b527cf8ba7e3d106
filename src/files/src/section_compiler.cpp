/*
 * Passes compile requests to the language module, for every section or for the three of one unit,
 * with the same compiler and download setting.
 */
#include "lumicast/files/file_context.h"
#include "lumicast/language/compile.h"

namespace lumicast::files {

void SectionCompiler::recompileAll() {
    language::CompileAllSections(compiler_, markForDownload_);
}

void SectionCompiler::recompileUnit(int unit) {
    for (int section = 0; section < 3; ++section)
        language::CompileSection(compiler_, unit, section, language::compile_direction::kFollowEditor,
                                 markForDownload_);
}

}  // namespace lumicast::files
