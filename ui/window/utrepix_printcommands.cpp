// "Spiel › Drucken…": the window hands its session to the print flow,
// which asks, makes, previews and writes on its own.
#include "window/utrepix.h"

#include "print/printflow.h"

namespace trepix {

void Tftrepix::Print()
{
    auto* flow = new PrintFlow(session(), controller_.random(), [this](const QString& line) { ReportStoreProblem(line); }, this);
    flow->Run(printChoice_);
}

}  // namespace trepix
