#include "platform/framework/DeferredIcon.h"

#include <QIconEngine>

#include <memory>
#include <optional>

namespace framework {

namespace {

class DeferredIconEngine final : public QIconEngine {
public:
    // Shared by the copies of one icon, so that it is made once whichever copy asks first.
    struct Shared {
        std::function<QIcon()> make;
        std::optional<QIcon> made;
    };

    explicit DeferredIconEngine(std::shared_ptr<Shared> shared) : mShared(std::move(shared)) {}

    // A copy about to be changed gets its own: made from the same recipe, or a copy of what was made.
    QIconEngine* clone() const override {
        auto own = std::make_shared<Shared>(*mShared);
        return new DeferredIconEngine(std::move(own));
    }

    bool isNull() override { return Made().isNull(); }

    QString iconName() override { return Made().name(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Made().availableSizes(mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Made().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return Made().pixmap(size, scale, mode, state);
    }

    // The rectangle comes aligned and sized by the icon already; the made icon fills the same one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Made().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        Made().addPixmap(pixmap, mode, state);
    }

    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Made().addFile(fileName, size, mode, state);
    }

private:
    QIcon& Made() {
        if (!mShared->made)
            mShared->made = mShared->make ? mShared->make() : QIcon();
        return *mShared->made;
    }

    std::shared_ptr<Shared> mShared;
};

} // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
    auto shared = std::make_shared<DeferredIconEngine::Shared>();
    shared->make = std::move(make);
    return QIcon(new DeferredIconEngine(std::move(shared)));
}

} // namespace framework
