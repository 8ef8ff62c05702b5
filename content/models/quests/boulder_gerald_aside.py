"""Gerald beside the path, turned to face the valley."""

import boulder_props

boulder_props.aside()
