/*
 * Loads skin pictures by name from PNG files under a root folder and caches each as a shared
 * ARGB32 image. A file that fails to load becomes a grey image sized from the picture table, and
 * its name is recorded as missing. Later requests return the cached picture either way.
 */
#include "window/skin_store.h"

#include <QImageReader>
#include <QString>

namespace qm {

namespace {

constexpr QRgb kFallbackGrey = 0xFF808080;

Picture greyPicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(kFallbackGrey);
  return std::make_shared<const QImage>(std::move(image));
}

}  // namespace

QImage readPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

SkinPicture skinPictureSize(std::string_view name) {
  for (const SkinPicture& entry : kSkinPictures) {
    if (entry.name == name) return entry;
  }
  return {name, 16, 16};
}

SkinStore::SkinStore(std::string root) : root_(std::move(root)) {}

Picture SkinStore::picture(const std::string& name) {
  // A cached name returns the same shared picture, so a missing name is recorded only once.
  if (auto found = pictures_.find(name); found != pictures_.end()) return found->second;

  // For example, the default root and "grip" give ":/skin/grip.png".
  const QImage image = readPng(QString::fromStdString(root_ + name + ".png"));
  Picture picture;
  if (image.isNull()) {
    const SkinPicture size = skinPictureSize(name);
    picture = greyPicture(size.width, size.height);
    missing_.push_back(name);
  } else {
    // One format for every picture, so pixel reads and masked drawing need
    // no conversion later.
    picture = std::make_shared<const QImage>(image.convertToFormat(QImage::Format_ARGB32));
  }
  pictures_.emplace(name, picture);
  return picture;
}

}  // namespace qm
