/*
 * Keeps the one modal handler in a function-local static, made on first use, whatever the start-up
 * order.
 */
#include "app/DialogRunner.h"

#include <utility>

namespace
{
ModalHandler& Handler()
{
    static ModalHandler handler;
    return handler;
}
} // namespace

void SetModalHandler(ModalHandler handler)
{
    Handler() = std::move(handler);
}

const ModalHandler& GetModalHandler()
{
    return Handler();
}
