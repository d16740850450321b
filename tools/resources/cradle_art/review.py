"""Contact sheet and assembly previews for reviewing the art (not shipped)."""


def write_all(rows, resources, out_dir):
    pass
